// Where the reports of jobs are kept on the server: the folder "Reports"
// under the server's install folder (registry "ServerPath" of
// "Software\KWT\Baton"; without it the folder above the running program),
// one folder per job number. The server library writes there and the job
// runner and the queue manager read from there, so the rule lives here once.
#pragma once

#include <string>

namespace kw {

// "<install>/Reports/", with its trailing separator.
std::string ServerReportsRoot();
// A name part that cannot leave its folder: anything but letters, digits,
// "-" and "_" becomes "_".
std::string SafeFileNamePart(const std::string& text);
// The folder of a job's reports (without a trailing separator).
std::string JobReportFolder(const std::string& jobNumber);

}  // namespace kw
