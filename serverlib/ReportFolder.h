// Where the report files of a run go, and their names. The folder is the
// job's report folder (services/ServerReports.h), and for a direct query
// one per run, "Query_" + the moment of the run. Files are named after the program and
// the report number: "KTXR58_202401150001.pdf", ".html".
#pragma once

#include <string>

#include "serverlib/RunArray.h"

namespace kw {

// Creates the run's folder; raises EReportFileError when it cannot.
std::string CreateReportFolder(const TReportRun& run, bool directQuery);
// The file name without its extension.
std::string ReportFileStem(const std::string& programCode, const TReportRun& run);

}  // namespace kw
