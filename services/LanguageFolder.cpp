/*
 * Finds an installation's language folder and UI code page. ReadLanguageSettings reads the install
 * folder and code page from the server or client settings object, chosen by the design type. It
 * maps the code page to a language code and keeps the folder InstallFolder + "MultiLanguage\CODE\"
 * only when that directory exists. LanguageFolder and PackageFileName are built on it, so each
 * call reads the settings again.
 */
#include "services/LanguageFolder.h"

#include "platform/os/FilePaths.h"
#include "services/BatonINI.h"

namespace kw {

KW_DEFINE_ENUM(TDesignType, "dtClient", "dtServer")

namespace {

struct InstallationLanguage {
    std::string InstallFolder;
    std::string UICodePage;
};

// Only dtServer selects the server settings; any other design type reads the client settings.
InstallationLanguage ReadInstallationLanguage(TDesignType designType) {
    if (designType == dtServer) {
        TBatonIniS settings;
        return {settings.InstallFolder, settings.UICodePage};
    }
    TBatonIniC settings;
    return {settings.InstallFolder, settings.UICodePage};
}

}  // namespace

// Only the exact texts "936", "950" and "437" have a language; anything else, such as "" or
// "0936", gives "".
std::string LanguageCodeOfCodePage(const std::string& codePage) {
    if (codePage == "936") return "CHS";
    if (codePage == "950") return "CHT";
    if (codePage == "437") return "ENG";
    return "";
}

TLanguageSettings ReadLanguageSettings(TDesignType designType) {
    const InstallationLanguage installation = ReadInstallationLanguage(designType);
    // The code page is kept even when no folder is found, so a caller still gets it with an empty
    // Folder.
    TLanguageSettings result{"", installation.UICodePage};
    const std::string code = LanguageCodeOfCodePage(installation.UICodePage);
    if (code.empty()) return result;
    // No separator is added after InstallFolder; for "C:\App\" and 936 the folder is
    // "C:\App\MultiLanguage\CHS\".
    const std::string folder = installation.InstallFolder + "MultiLanguage\\" + code + "\\";
    if (DirectoryExists(folder)) result.Folder = folder;
    return result;
}

int ScreenCodePage(const std::string& uiCodePage) {
    // The result is nonzero only for a code page with a language, so stoi only ever sees 936, 950
    // or 437.
    return LanguageCodeOfCodePage(uiCodePage).empty() ? 0 : std::stoi(uiCodePage);
}

std::string LanguageFolder(TDesignType designType) { return ReadLanguageSettings(designType).Folder; }

// With no folder found, this is just packageName + ".Lng", a relative name.
std::string PackageFileName(TDesignType designType, const std::string& packageName) {
    return LanguageFolder(designType) + packageName + ".Lng";
}

}  // namespace kw
