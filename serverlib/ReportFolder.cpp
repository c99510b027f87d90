#include "serverlib/ReportFolder.h"

#include <cctype>

#include "platform/core/SysUtils.h"
#include "platform/os/DynLib.h"
#include "platform/os/FilePaths.h"
#include "platform/os/Registry.h"
#include "serverlib/ReportFileError.h"
#include "services/BatonRegistry.h"

namespace kw {

namespace {

// A name part that cannot leave its folder: anything but letters, digits,
// "-" and "_" becomes "_".
std::string SafeName(const std::string& text) {
    std::string safe = text;
    for (char& c : safe)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
    return safe;
}

}  // namespace

std::string ReportsRoot() {
    std::string install;
    if (!RegistryReadString(BatonRegistryKey, ServerPathValue, install) || install.empty())
        install = ExtractFilePath(ExcludeTrailingPathDelimiter(ExtractFilePath(ExecutableFileName())));
    return NormalisePath(IncludeTrailingPathDelimiter(install) + "Reports/");
}

std::string CreateReportFolder(const TReportRun& run, bool directQuery) {
    std::string folder = ReportsRoot();
    if (directQuery || !IsJobNumber(run.JobNumber)) {
        const std::string stem = folder + "Query_" + FormatDateTime("yyyymmdd_hhnnss_zzz", Now());
        folder = stem;
        for (int n = 2; DirectoryExists(folder); ++n) folder = stem + "_" + std::to_string(n);
    } else {
        folder += SafeName(run.JobNumber);
    }
    if (!ForceDirectories(folder)) throw EReportFileError("cannot create the report folder " + folder);
    return IncludeTrailingPathDelimiter(folder);
}

std::string ReportFileStem(const std::string& programCode, const TReportRun& run) {
    return SafeName(programCode + "_" + run.ReportNumber + run.ExtName);
}

}  // namespace kw
