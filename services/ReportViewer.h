// Opening a finished report file for the user (after a direct query, for
// the queue manager, and for kwshell --open-report, so all of them open
// reports alike, and the web report's browser window its address): the desktop's default viewer ("xdg-open"), or the command
// named by the environment variable KWT_REPORT_VIEWER (tests record the call
// instead of opening a window). The command gets the file as its one
// argument.
#pragma once

#include <string>

namespace kw {

inline constexpr const char* ReportViewerVariable = "KWT_REPORT_VIEWER";

// False when the command could not be run or reported a failure.
bool OpenReportFile(const std::string& fileName);

}  // namespace kw
