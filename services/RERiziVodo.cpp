/*
 * Binds the update library's three entry points by name when the object is built. Each wrapper
 * first checks its pointer and reports the missing entry by name. Otherwise it calls the library
 * and turns its int answer into true or false. A library that fails to load leaves all three
 * pointers null, so every call then fails with the not-found text.
 */
#include "services/RERiziVodo.h"

#include <cstdint>

namespace kw {

namespace {

// Size of the buffer each call hands the library for its error text.
constexpr size_t ErrorTextSize = 256;

// The library answers an int of which only the low byte counts.
bool IsTrue(int result) { return (result & 0xFF) != 0; }

}  // namespace

TRERiziVodo::TRERiziVodo(const std::string& libraryName) {
    // On failure the constructor returns without raising, and the null pointers carry the failure
    // to each call.
    if (!library_.Load(libraryName)) return;
    downloadFileEx_ = library_.Function<DownloadEntry>("RERiziVodoFileEx");
    unzipFilesOrDir_ = library_.Function<UnzipEntry>("UnZipFilesOrDir");
    compareFileToDown_ = library_.Function<CompareEntry>("CompareFileToDown");
}

bool TRERiziVodo::NeedDownload(const std::string& stamp, const std::string& localFile, bool& needed,
                               std::string& error) {
    if (!compareFileToDown_) {
        error = "function ReRiziVodo.CompareFileToDown not found!";
        return false;
    }
    // needed is written only when the entry exists, so on a false return it keeps the caller's
    // value.
    needed = IsTrue(compareFileToDown_(stamp.c_str(), localFile.c_str()));
    return true;
}

bool TRERiziVodo::Download(const std::string& remoteZip, const std::string& localZip, std::string& error) {
    if (!downloadFileEx_) {
        error = "function ReRiziVodo.RERiziVodoFile not found!";
        return false;
    }
    // The buffer is zeroed, so error becomes "" when the library fails without writing a reason.
    char errorText[ErrorTextSize] = {};
    int32_t bytes = 0, errorCode = 0;
    const bool done = IsTrue(
        downloadFileEx_(0, "", "PQRS", "60", remoteZip.c_str(), localZip.c_str(), &bytes, errorText, &errorCode, 0));
    // On success error is left as the caller passed it.
    if (!done) error = errorText;
    return done;
}

bool TRERiziVodo::Unzip(const std::string& zipFile, const std::string& folder, std::string& error) {
    if (!unzipFilesOrDir_) {
        error = "function ReRiziVodo.UnZipFilesOrDir not found!";
        return false;
    }
    char errorText[ErrorTextSize] = {};
    int32_t fileCount = 0;
    const bool done = IsTrue(unzipFilesOrDir_(zipFile.c_str(), folder.c_str(), errorText, &fileCount));
    if (!done) error = errorText;
    return done;
}

}  // namespace kw
