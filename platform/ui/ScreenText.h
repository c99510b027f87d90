// Which code page a text on the screen is read in. The bytes of a text do
// not say their code page; what draws them decides: a control draws its
// texts with its own font, so the font's character set reads them; the
// system draws window titles, in its own code page; menus and hints are
// drawn with the screen's menu and hint fonts. A font without a Chinese
// character set reads texts in the system's code page on a Chinese system;
// on any other system the forms' non-ASCII texts are Chinese all the same,
// so they are read in the design code page. Every view of the class
// library (the desktop backend, the headless backend's records, form dumps)
// reads texts by these rules, so all of them show a person the same text.
#pragma once

#include <string>

#include "platform/ui/Controls.h"

namespace kw {

class TCustomForm;

int ControlTextCodePage(const TControl& control);
// The form's own title code page when it set one; otherwise the system's
// code page where that is a Chinese one, and the design code page on any
// other system (whose own code page cannot hold the forms' texts).
int WindowTitleCodePage(const TCustomForm& form);
int MenuTextCodePage();
int HintTextCodePage();

// The same texts as UTF-8.
std::string ControlTextUtf8(const TControl& control, const std::string& text);
std::string WindowTitleUtf8(const TCustomForm& form);
std::string MenuTextUtf8(const std::string& caption);
std::string HintTextUtf8(const std::string& hint);

}  // namespace kw
