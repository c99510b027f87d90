/*
 * Resolves a path against the disk one component at a time. For each folder it takes the entry
 * matching the next name exactly or, failing that, without regard to case, and it stops with "" at
 * the first component that matches nothing.
 */
#include "outside/RERiziVodo/CaseFreePath.h"

#include <filesystem>
#include <set>

#include "platform/core/SysUtils.h"
#include "platform/os/FilePaths.h"

namespace kw {

namespace {

namespace fs = std::filesystem;

// The entry of folder named like name (exactly, else without regard to case).
bool FindEntry(const fs::path& folder, const std::string& name, fs::path& found) {
    std::error_code error;
    // The exact name is tried first, so no folder scan happens when the case is already right.
    if (fs::exists(folder / name, error)) {
        found = folder / name;
        return true;
    }
    // The ordered set makes the choice among several case variants repeatable: for "Data" and
    // "DATA", byte order picks "DATA".
    std::set<std::string> matches;
    // If the folder is missing or unreadable, the error ends the iteration at once, leaving no
    // matches.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string candidate = entry.path().filename().string();
        if (SameText(candidate, name)) matches.insert(candidate);
    }
    if (matches.empty()) return false;
    found = folder / *matches.begin();
    return true;
}

}  // namespace

std::string FindPathIgnoringCase(const std::string& path) {
    const fs::path wanted(NormalisePath(path));
    if (wanted.empty()) return {};
    fs::path found = wanted.has_root_directory() ? wanted.root_path() : fs::path(".");
    for (const fs::path& part : wanted.relative_path()) {
        const std::string name = part.string();
        if (name.empty() || name == ".") continue;
        // ".." is kept as written rather than matched against the folder's entries.
        if (name == "..") {
            found /= name;
            continue;
        }
        fs::path next;
        if (!FindEntry(found, name, next)) return {};
        found = std::move(next);
    }
    // Relative results drop the "." they started from: "./A/b" becomes "A/b".
    return wanted.has_root_directory() ? found.string() : found.lexically_normal().string();
}

}  // namespace kw
