/*
 * These are plain string functions that split and rewrite paths that may mix "\" and "/". The
 * file-system queries pass names through NormalisePath before asking std::filesystem. The
 * splitters share NameStart, so path, name and extension agree on where the name begins.
 */
#include "platform/os/FilePaths.h"

#include <filesystem>
#include <system_error>

namespace kw {

namespace {

// Only an ASCII letter followed by a colon counts, so "1:" or ":x" is not a drive.
bool IsDriveLetterPath(const std::string& path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// Index just after the last separator or drive colon; 0 when there is none.
size_t NameStart(const std::string& path) {
    size_t pos = path.find_last_of("\\/");
    if (pos != std::string::npos) return pos + 1;
    return IsDriveLetterPath(path) ? 2 : 0;
}

}  // namespace

bool IsPathDelimiter(char c) { return c == '\\' || c == '/'; }

std::string NormalisePath(const std::string& path) {
    std::string result;
    result.reserve(path.size());
    for (char c : path) {
        if (IsPathDelimiter(c)) {
            // A separator right after a "/" already written is dropped, so runs of either kind
            // collapse: "a\/b" gives "a/b", and a leading "\\server" becomes "/server".
            if (!result.empty() && result.back() == '/') continue;
            c = '/';
        }
        result += c;
    }
    return result;
}

std::string ExtractFileDrive(const std::string& path) {
    if (IsDriveLetterPath(path)) return path.substr(0, 2);
    // For "\\srv\share\x" the server ends at 5 and the share at 11, giving "\\srv\share". With no
    // separator after the share, the whole path is returned. A missing or empty server, or an
    // empty share, gives "".
    if (path.size() > 2 && IsPathDelimiter(path[0]) && IsPathDelimiter(path[1])) {
        size_t server = path.find_first_of("\\/", 2);
        if (server == std::string::npos || server == 2) return "";
        size_t share = path.find_first_of("\\/", server + 1);
        if (share == server + 1) return "";
        return path.substr(0, share);
    }
    return "";
}

std::string ExtractFilePath(const std::string& path) { return path.substr(0, NameStart(path)); }

std::string ExtractFileName(const std::string& path) { return path.substr(NameStart(path)); }

std::string ExtractFileExt(const std::string& path) {
    size_t start = NameStart(path);
    size_t dot = path.rfind('.');
    // A dot before the name start belongs to a folder, so "a.b\c" has no extension.
    if (dot == std::string::npos || dot < start) return "";
    return path.substr(dot);
}

std::string ChangeFileExt(const std::string& path, const std::string& ext) {
    size_t start = NameStart(path);
    size_t dot = path.rfind('.');
    // With no extension the new one is appended, and an empty ext strips an existing one.
    if (dot == std::string::npos || dot < start) return path + ext;
    return path.substr(0, dot) + ext;
}

std::string IncludeTrailingPathDelimiter(const std::string& path) {
    if (!path.empty() && IsPathDelimiter(path.back())) return path;
    bool slashStyle = path.find('/') != std::string::npos && path.find('\\') == std::string::npos;
    return path + (slashStyle ? '/' : '\\');
}

std::string ExcludeTrailingPathDelimiter(const std::string& path) {
    if (!path.empty() && IsPathDelimiter(path.back())) return path.substr(0, path.size() - 1);
    return path;
}

bool ForceDirectories(const std::string& folder) {
    if (folder.empty()) return false;
    std::error_code ec;
    const std::filesystem::path target(NormalisePath(folder));
    // Errors are ignored because the result comes from the check that follows, so a folder that
    // already exists gives true.
    std::filesystem::create_directories(target, ec);
    return std::filesystem::is_directory(target, ec);
}

bool FileExists(const std::string& fileName) {
    std::error_code ec;
    auto status = std::filesystem::status(NormalisePath(fileName), ec);
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

bool DirectoryExists(const std::string& folder) {
    std::error_code ec;
    return !folder.empty() && std::filesystem::is_directory(NormalisePath(folder), ec);
}

}  // namespace kw
