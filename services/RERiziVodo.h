// TRERiziVodo: the new-file library "RERiziVodo" bound by name for one
// update, and unloaded when the object goes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/os/DynLib.h"

namespace kw {

// The library's file name, loaded with the system's library search.
inline constexpr const char* RERiziVodoLibraryName = "RERiziVodo.so";

class TRERiziVodo {
public:
    // Loads the library and looks up its entry points; without the library
    // every entry point is absent.
    explicit TRERiziVodo(const std::string& libraryName = RERiziVodoLibraryName);
    TRERiziVodo(const TRERiziVodo&) = delete;
    TRERiziVodo& operator=(const TRERiziVodo&) = delete;

    // "CompareFileToDown": needed becomes true when the local file must be
    // replaced by the server's copy of the given stamp. False with error
    // "function ReRiziVodo.CompareFileToDown not found!" without the entry.
    bool NeedDownload(const std::string& stamp, const std::string& localFile, bool& needed, std::string& error);
    // "RERiziVodoFileEx": fetches remoteZip into localZip. False with the
    // library's reason in error (or the missing entry point named).
    bool Download(const std::string& remoteZip, const std::string& localZip, std::string& error);
    // "UnZipFilesOrDir": unpacks zipFile into folder. False with the reason.
    bool Unzip(const std::string& zipFile, const std::string& folder, std::string& error);

private:
    using CompareEntry = int(const char* stamp, const char* localFile);
    using DownloadEntry = int(int32_t mode, const char* server, const char* product, const char* timeout,
                              const char* remoteZip, const char* localZip, int32_t* bytes, char* errorText,
                              int32_t* errorCode, uint8_t quiet);
    using UnzipEntry = int(const char* zipFile, const char* folder, char* errorText, int32_t* fileCount);

    DynLib library_;
    DownloadEntry* downloadFileEx_ = nullptr;
    UnzipEntry* unzipFilesOrDir_ = nullptr;
    CompareEntry* compareFileToDown_ = nullptr;
};

}  // namespace kw
