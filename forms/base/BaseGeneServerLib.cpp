// TfrmBaseGene: running a job through the program's server library (program
// code + "S" + the platform's library extension, export "GetSvrController")
// for direct query, report design and web report.
#include <memory>

#include "forms/base/BaseGene.h"
#include "forms/base/SvrController.h"
#include "platform/core/Automation.h"
#include "platform/core/CodePage.h"
#include "platform/os/DynLib.h"
#include "platform/os/FilePaths.h"
#include "platform/core/SysUtils.h"
#include "platform/os/SystemInfo.h"
#include "services/BatonINI.h"
#include "services/LogUtils.h"
#include "services/NewFileDownload.h"

namespace kw {

namespace {

// The one system where a server library must stay loaded after its run.
constexpr const char* KeepLoadedOsVersion = "4.90.73010104";

// Brings a server library up to date from its server work folder: the
// shell describes the file (file-list record, asked by the file name in
// lower case) and the new-file download replaces an old copy, asking the
// user to retry a failed step. False when that update failed.
bool BringUpToDate(const Variant& hostObject, const std::string& path) {
    std::string record;
    if (hostObject.isDispatch()) {
        try {
            record = VarToStr(
                CallMethod(hostObject, "GetFileList", {Variant::ArrayOf({Variant(LowerCase(ExtractFileName(path)))})}));
        } catch (const EOleError& e) {
            WriteAlertLog("forms", std::string("GetFileList: ") + e.what(), "D");
        }
    }
    std::string error;
    return DownloadNewFileFromRecord(record, path, true, error);
}

// The first folder holding the library, once it is up to date; else the
// folder whose name contains "S_PKG" (else the first folder), where the
// update may bring the library; "" without folders or when that fails too.
std::string FindServerLibrary(const Variant& hostObject, const std::vector<std::string>& folders,
                              const std::string& fileName) {
    std::string packageFolder;
    for (const std::string& folder : folders) {
        const std::string path = IncludeTrailingPathDelimiter(folder) + fileName;
        if (FileExists(path) && BringUpToDate(hostObject, path)) return path;
        if (packageFolder.empty() && UpperCase(folder).find("S_PKG") != std::string::npos) packageFolder = folder;
    }
    if (folders.empty()) return {};
    const std::string fallback =
        IncludeTrailingPathDelimiter(packageFolder.empty() ? folders.front() : packageFolder) + fileName;
    return BringUpToDate(hostObject, fallback) ? fallback : std::string();
}

}  // namespace

bool TfrmBaseGene::RunServerLibrary(const std::string& p1, const std::string& programCode, const std::string& p3,
                                    const std::string& companyId, const std::string& userId, const std::string&,
                                    const std::string& programKind, const std::string& databaseName, const Variant& p9,
                                    int p10, const std::string& p11) {
    Application()->ProcessMessages();
    const TBatonIniS settings;
    const std::string path = FindServerLibrary(HostObject, settings.WorkFolders, programCode + "S" + LibraryExtension);
    if (path.empty()) return false;

    DynLib library;
    if (!library.Load(path)) return false;
    auto getController = library.Function<TDLLSvrController*()>("GetSvrController");
    if (!getController) return false;

    bool result = true;
    try {
        std::unique_ptr<TDLLSvrController> controller(getController());
        if (!controller) return false;
        const std::string kind = UpperCase(programKind);
        Variant params;
        if (kind != "B")
            params = Variant::ArrayOf({Variant(p1), Variant(p3), Variant(companyId), Variant(userId),
                                       Variant(databaseName), p9, Variant(p10), Variant(kind), Variant(p11),
                                       Variant(ProductId), Variant(CaptionsCollected ? 1 : 0), Variant(UICodePage())});
        else
            params = Variant::ArrayOf({Variant(p1), Variant(companyId), Variant(userId), p9, Variant(databaseName),
                                       Variant(p11), Variant(ProductId)});
        controller->Execute(params);
        std::u16string error;
        controller->GetErrorText(error);
        RecordError(WideToMultiByte(error, CP_ACP));
    } catch (const Exception& e) {
        RecordError(e.what());
        result = false;
    }
    if (OsVersionText() == KeepLoadedOsVersion) library.Release();
    Application()->ProcessMessages();
    return result;
}

}  // namespace kw
