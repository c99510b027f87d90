#include "services/NewFileDownload.h"

#include <functional>

#include "platform/core/SysUtils.h"
#include "platform/os/FilePaths.h"
#include "platform/os/Registry.h"
#include "platform/os/SystemInfo.h"
#include "platform/ui/Dialogs.h"
#include "services/LibStrs.h"
#include "services/LogUtils.h"
#include "services/RERiziVodo.h"

namespace kw {

namespace {

// The text after open up to close; "" when open is missing, or close is
// missing after it. found tells whether open was there.
std::string Between(const std::string& text, const std::string& open, const std::string& close, bool& found) {
    const size_t start = text.find(open);
    found = start != std::string::npos;
    if (!found) return {};
    const size_t from = start + open.size();
    const size_t end = text.find(close, from);
    return end == std::string::npos ? std::string() : text.substr(from, end - from);
}

// The value in the tag form, else in the quote form.
std::string RecordValue(const std::string& record, const std::string& name) {
    bool found = false;
    std::string value = Between(record, "<" + name + ">", "</" + name + ">", found);
    if (found) return value;
    return Between(record, name + " = '", "'", found);
}

void LogDownload(const std::string& text) { WriteDownloadLog(DownloadLogName, text, "D"); }

// Runs a step until it succeeds; after a failure the message (filled with
// the local file and the step's reason) ends the update unless the user,
// asked with Abort and Retry, chooses Retry.
bool WithRetry(const std::function<bool(std::string&)>& step, const char* messageFormat, const std::string& localFile,
               bool ask, std::string& error) {
    for (;;) {
        error.clear();
        if (step(error)) return true;
        error = Format(messageFormat, {localFile, error});
        if (!ask || MessageDlg(error, mtError, MsgDlgButtons({mbAbort, mbRetry})) != mrRetry) return false;
    }
}

// The update itself, the library already loaded; false with error set.
bool UpdateFile(TRERiziVodo& library, const std::string& stamp, const std::string& remoteFolder,
                const std::string& localFile, bool ask, std::string& error) {
    bool needed = false;
    if (!library.NeedDownload(stamp, localFile, needed, error)) return false;
    if (!needed) return true;
    if (localFile.find("\\\\") != std::string::npos) {
        error = Format("Net File can't update![%s]", {localFile});
        return false;
    }
    const std::string fileName = ExtractFileName(localFile);
#if KWT_RELEASE >= 9
    const std::string localZip = LongTempFolder() + fileName + ".zip";
#else
    // Release 7 takes the temporary folder as the system names it.
    const std::string localZip = TempFolder() + fileName + ".zip";
#endif
    const std::string folder = Trim(remoteFolder);
    const std::string remoteZip =
        LowerCase((folder.empty() ? folder : IncludeTrailingPathDelimiter(folder)) + fileName) + ".zip";

    return WithRetry([&](std::string& reason) { return library.Download(remoteZip, localZip, reason); },
                     "DownLoad new file[%s] failed. %s", localFile, ask, error) &&
           WithRetry([&](std::string& reason) { return library.Unzip(localZip, ExtractFilePath(localFile), reason); },
                     "Unzip new file[%s] failed. %s", localFile, ask, error);
}

}  // namespace

TFileListEntry ReadFileListRecord(const std::string& record) {
    return {RecordValue(record, "Modify"), ExtractFilePath(RecordValue(record, "Path"))};
}

bool UpgradeAllowed() {
    RegistryKey key;
    if (!key.Open(UpgraderRegistryKey)) {
        LogDownload("Read Upgrader Registry Error: No UPGRADER_REGISTRY_PATH");
        return false;
    }
    std::string value;
    key.ReadString(UpgraderSwitchValue, value);
    return Trim(value) == "1";
}

bool DownloadNewFileFromRecord(const std::string& record, const std::string& localFile, bool ask, std::string& error) {
    const TFileListEntry entry = ReadFileListRecord(record);
    return DownloadNewFile(entry.Stamp, entry.Folder, localFile, ask, error);
}

bool DownloadNewFile(const std::string& stamp, const std::string& remoteFolder, const std::string& localFile, bool ask,
                     std::string& error) {
    return DownloadNewFileUsing(RERiziVodoLibraryName, stamp, remoteFolder, localFile, ask, error);
}

bool DownloadNewFileUsing(const std::string& libraryName, const std::string& stamp, const std::string& remoteFolder,
                          const std::string& localFile, bool ask, std::string& error) {
    if (!UpgradeAllowed()) return true;
    bool updated = false;
    {
        TRERiziVodo library(libraryName);
        updated = UpdateFile(library, stamp, remoteFolder, localFile, ask, error);
    }
    if (!updated) LogDownload(error);
    return updated;
}

}  // namespace kw
