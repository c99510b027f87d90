/*
 * Picks and creates the folder for a run's report files, and builds the base file name from the
 * program code and the run.
 */
#include "serverlib/ReportFolder.h"

#include "platform/core/SysUtils.h"
#include "platform/os/FilePaths.h"
#include "serverlib/ReportFileError.h"
#include "services/ServerReports.h"

namespace kw {

std::string CreateReportFolder(const TReportRun& run, bool directQuery) {
    std::string folder = ServerReportsRoot();
    if (directQuery || !IsJobNumber(run.JobNumber)) {
        const std::string stem = folder + "Query_" + FormatDateTime("yyyymmdd_hhnnss_zzz", Now());
        folder = stem;
        // Adds _2, _3 and so on while the folder exists, e.g. Query_…_123 becomes Query_…_123_2.
        for (int n = 2; DirectoryExists(folder); ++n) folder = stem + "_" + std::to_string(n);
    } else {
        folder = JobReportFolder(run.JobNumber);
    }
    if (!ForceDirectories(folder)) throw EReportFileError("cannot create the report folder " + folder);
    return IncludeTrailingPathDelimiter(folder);
}

std::string ReportFileStem(const std::string& programCode, const TReportRun& run) {
    return SafeFileNamePart(programCode + "_" + run.ReportNumber + run.ExtName);
}

}  // namespace kw
