/*
 * Implements the new-file library's three exported calls: comparing a server stamp with a local
 * file's modification time, copying the server's zip through the file system, and passing
 * unpacking on to UnpackZip. The optional outputs are reset on entry, so a caller never reads a
 * previous call's values. The copy goes through CopyWhole, which renames its ".part" file onto the
 * target only after the whole source arrived within the time limit.
 */
#include "outside/RERiziVodo/RERiziVodo.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

#include "outside/RERiziVodo/CaseFreePath.h"
#include "outside/RERiziVodo/ZipUnpack.h"
#include "platform/os/FilePaths.h"

namespace {

constexpr size_t ErrorTextSize = 256;
constexpr long DefaultTimeoutSeconds = 60;

// A null buffer is skipped; longer texts are cut to 255 bytes plus the NUL.
void SetErrorText(char* buffer, const std::string& text) {
    if (!buffer) return;
    const size_t length = std::min(text.size(), ErrorTextSize - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

// The local time the file was last written, "YYYYMMDDhhnnss"; "" when the
// file cannot be examined.
std::string ModifyStamp(const std::string& fileName) {
    struct stat info {};
    struct tm local {};
    // localtime_r gives local time, matching the local-time stamps the server sends.
    if (stat(fileName.c_str(), &info) != 0 || !localtime_r(&info.st_mtime, &local)) return "";
    char stamp[16];
    // 16 bytes hold the 14 digits and the NUL.
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    return stamp;
}

// Only the count and the digits are checked, not whether the date exists.
bool IsStamp(const std::string& text) {
    if (text.size() != 14) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

long TimeoutSeconds(const char* text) {
    // "90" gives 90; null, "", "0", "-5" and "x" all give 60.
    const long value = text ? std::strtol(text, nullptr, 10) : 0;
    return value > 0 ? value : DefaultTimeoutSeconds;
}

// Copies source to target through target + ".part"; false with the reason
// and the system error number.
bool CopyWhole(const std::string& source, const std::string& target, long timeoutSeconds, int64_t& bytes,
               std::string& error, int& code) {
    // steady_clock is not moved by changes to the wall clock. The deadline is tested only after
    // each block, so a single blocking read can run past it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    const std::string part = target + ".part";
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        code = errno;
        error = "cannot open " + source + ": " + std::strerror(code);
        return false;
    }
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out) {
        code = errno;
        error = "cannot write " + part + ": " + std::strerror(code);
        return false;
    }
    char buffer[65536];
    bytes = 0;
    // The final short read fails the stream but leaves gcount above 0, so the tail is still
    // written. A 70,000-byte file goes as 65,536 bytes and then 4,464.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        out.write(buffer, in.gcount());
        bytes += in.gcount();
        if (std::chrono::steady_clock::now() > deadline) {
            error = "the transfer took longer than " + std::to_string(timeoutSeconds) + " s";
            code = ETIMEDOUT;
            break;
        }
    }
    if (error.empty() && (in.bad() || !out.flush())) {
        // errno may be 0 after a stream failure, so EIO stands in as the code.
        code = errno ? errno : EIO;
        error = "the transfer of " + source + " broke off: " + std::strerror(code);
    }
    // The stream is closed before the rename, so the renamed file holds all the data that was
    // written.
    out.close();
    if (error.empty() && std::rename(part.c_str(), target.c_str()) != 0) {
        code = errno;
        error = "cannot write " + target + ": " + std::strerror(code);
    }
    if (!error.empty()) std::remove(part.c_str());
    return error.empty();
}

}  // namespace

extern "C" {

int CompareFileToDown(const char* stamp, const char* localFile) {
    const std::string serverStamp = stamp ? stamp : "";
    if (!IsStamp(serverStamp)) return 0;
    const std::string localStamp = ModifyStamp(kw::NormalisePath(localFile ? localFile : ""));
    // Both stamps are fixed-width digit strings, so comparing them as text orders them by time. A
    // missing local file gives "" and so 1.
    return localStamp.empty() || localStamp < serverStamp ? 1 : 0;
}

int RERiziVodoFileEx(int32_t mode, const char* server, const char* product, const char* timeoutSeconds,
                     const char* remoteZip, const char* localZip, int32_t* bytes, char* errorText, int32_t* errorCode,
                     uint8_t quiet) {
    SetErrorText(errorText, "");
    if (bytes) *bytes = 0;
    if (errorCode) *errorCode = 0;
    std::string error;
    int code = 0;
    int64_t copied = 0;
    const std::string remote = remoteZip ? remoteZip : "";
    const std::string local = kw::NormalisePath(localZip ? localZip : "");
    // Any non-zero mode or non-empty server name is refused before a file is touched.
    if (mode != 0 || (server && *server)) {
        error = "only transfers from a server work folder reached through the file system are made";
        code = EINVAL;
    } else if (remote.empty() || local.empty()) {
        error = "no remote or no local zip file was named";
        code = EINVAL;
    } else if (const std::string found = kw::FindPathIgnoringCase(remote); found.empty()) {
        error = "the server has no file " + remote;
        code = ENOENT;
    } else {
        CopyWhole(found, local, TimeoutSeconds(timeoutSeconds), copied, error, code);
    }
    // copied still holds the partial count after a failed copy; sizes over INT32_MAX are clamped
    // to fit.
    if (bytes) *bytes = static_cast<int32_t>(std::min<int64_t>(copied, INT32_MAX));
    if (errorCode) *errorCode = code;
    SetErrorText(errorText, error);
    return error.empty() ? 1 : 0;
}

int UnZipFilesOrDir(const char* zipFile, const char* targetFolder, char* errorText, int32_t* fileCount) {
    int count = 0;
    std::string error;
    const bool unpacked = kw::UnpackZip(zipFile ? zipFile : "", targetFolder ? targetFolder : "", count, error);
    if (fileCount) *fileCount = count;
    SetErrorText(errorText, unpacked ? "" : error);
    return unpacked ? 1 : 0;
}
}
