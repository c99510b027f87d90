// New-file download: before a program file of a server work folder is
// loaded, its local copy is brought up to date from the zipped copy on the
// server through the new-file library (TRERiziVodo), when the upgrader
// switch allows it. Failures are written to the download log and answered
// as false with the reason; with the ask flag the user may first retry a
// failed download or unpacking as often as wanted.
#pragma once

#include <string>

namespace kw {

// The upgrader switch: value "GoAhead" of this key of HKEY_LOCAL_MACHINE.
inline constexpr const char* UpgraderRegistryKey = "Software\\PQRS\\Quillon";
inline constexpr const char* UpgraderSwitchValue = "GoAhead";
// The download log: Log/Alert_RERiziVodoNewFileU_YYYYMMDD.log under the
// folder of the running program.
inline constexpr const char* DownloadLogName = "RERiziVodoNewFileU";

// The two values of a file-list record, in the tag form
// "<Modify>stamp</Modify><Path>path</Path>" or else the quote form
// "Modify = 'stamp'" and "Path = 'path'"; a value whose closing marker is
// missing is empty.
struct TFileListEntry {
    std::string Stamp;
    std::string Folder;  // the path up to and including its last separator
};
TFileListEntry ReadFileListRecord(const std::string& record);

// True when the switch reads "1" (blanks around it ignored). A missing key
// is logged and answers false.
bool UpgradeAllowed();

// Updates localFile from the server copy the record describes; see
// DownloadNewFile.
bool DownloadNewFileFromRecord(const std::string& record, const std::string& localFile, bool ask, std::string& error);

// True when the local file is current afterwards, or updating is switched
// off. Otherwise: the library decides from the stamp whether the file is out
// of date; a local path holding "\\" (a network share) is not updated; the
// zip lower-case(folder + file name) + ".zip" is fetched into the temporary
// folder and unpacked into the local file's folder. With ask, a failed
// download or unpacking is shown with Abort and Retry, and Retry tries that
// step again. False with the failure message in error, which is also logged.
bool DownloadNewFile(const std::string& stamp, const std::string& remoteFolder, const std::string& localFile, bool ask,
                     std::string& error);
// As DownloadNewFile, through the new-file library of the given file name.
bool DownloadNewFileUsing(const std::string& libraryName, const std::string& stamp, const std::string& remoteFolder,
                          const std::string& localFile, bool ask, std::string& error);

}  // namespace kw
