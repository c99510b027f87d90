// The notices the application server's job runner left for the shell's
// user (how a run of one of the user's jobs ended), read once at the start
// of a shell run that opens a form: shown in an information box on an
// attended desktop, otherwise printed as lines
//   NOTICE <moment>  <job number>  <text>
// A server that cannot be reached or refuses is written to the shell's
// alert log only: the form tells the user about its own connection.
#pragma once

#include <ostream>
#include <string>

namespace kw {

// inBox: in a message box (platform/ui/Dialogs.h) rather than on out.
void ShowUnreadNotices(const std::string& user, bool inBox, std::ostream& out);

}  // namespace kw
