/*
 * Derives the server's report folders from the registry's install path, or from the program's
 * location when that path is missing. Job numbers are made into safe folder names.
 */
#include "services/ServerReports.h"

#include <cctype>

#include "platform/os/DynLib.h"
#include "platform/os/FilePaths.h"
#include "platform/os/Registry.h"
#include "services/BatonRegistry.h"

namespace kw {

std::string ServerReportsRoot() {
    std::string install;
    // Fallback: for a program at "/opt/kw/bin/prog" the folder is "/opt/kw/bin/", and its parent
    // gives "/opt/kw/", so the root becomes "/opt/kw/Reports/".
    if (!RegistryReadString(BatonRegistryKey, ServerPathValue, install) || install.empty())
        install = ExtractFilePath(ExcludeTrailingPathDelimiter(ExtractFilePath(ExecutableFileName())));
    return NormalisePath(IncludeTrailingPathDelimiter(install) + "Reports/");
}

std::string SafeFileNamePart(const std::string& text) {
    std::string safe = text;
    // Each byte is tested alone, so "../7" becomes "___7", and non-ASCII bytes become one "_"
    // each.
    for (char& c : safe)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
    return safe;
}

std::string JobReportFolder(const std::string& jobNumber) { return ServerReportsRoot() + SafeFileNamePart(jobNumber); }

}  // namespace kw
