/*
 * Unpacks a zip archive with libzip in three passes, so the target is changed only after every
 * entry passed its checks and was extracted intact. ReadEntries checks each entry's name, type and
 * resolved place against the target. ExtractEntry writes each file entry into a TStagingFolder
 * inside the target and checks its length against the archive's record. MoveIntoPlace then renames
 * the staged files and makes the archive's folders. Any failure returns with error set, and the
 * staging folder's destructor removes what was staged.
 */
#include "outside/RERiziVodo/ZipUnpack.h"

#include <sys/stat.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/os/FilePaths.h"

namespace kw {

namespace {

namespace fs = std::filesystem;

using ZipArchive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

struct TEntry {
    zip_uint64_t Index = 0;
    std::string Name;   // as stored in the archive
    fs::path Relative;  // below the target folder
    bool Folder = false;
    zip_uint64_t Size = 0;
};

// zip_open gives only a code when it fails, with no archive to ask, so the code is turned into
// text here.
std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// The entry's path below the target, or false when it would leave it:
// empty, absolute, with a drive, or with a ".." part.
bool RelativeEntryPath(const std::string& name, fs::path& relative) {
    // Backslashes become '/', so names from Windows archives get the same checks. "a\..\x" is
    // refused at its "..", and "C:x" is refused by the drive test.
    std::string path = name;
    for (char& c : path)
        if (c == '\\') c = '/';
    if (path.empty() || path.front() == '/') return false;
    if (path.size() >= 2 && path[1] == ':') return false;
    relative.clear();
    for (const fs::path& part : fs::path(path)) {
        if (part == "..") return false;
        // Empty parts such as a folder entry's trailing slash are skipped: "docs/" becomes "docs".
        // A name of only "./" ends empty and is refused.
        if (part.empty() || part == ".") continue;
        relative /= part;
    }
    return !relative.empty();
}

// Symbolic links, devices and other special files are refused; entries made
// on systems without such attributes are plain files or folders.
bool IsSpecialFile(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // Entries whose attributes cannot be read are treated as ordinary entries.
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
    if (system != ZIP_OPSYS_UNIX) return false;
    // Unix entries keep the file mode in the upper 16 bits. A type of 0 means none was recorded.
    const mode_t type = (attributes >> 16) & S_IFMT;
    return type != 0 && type != S_IFREG && type != S_IFDIR;
}

// True when path, with any links among its existing folders resolved, lies
// inside the (resolved) target folder.
bool StaysInside(const fs::path& target, const fs::path& path) {
    std::error_code error;
    // weakly_canonical follows links among the existing folders. A folder inside the target that
    // links elsewhere therefore resolves outside and is caught.
    const fs::path resolved = fs::weakly_canonical(path, error);
    if (error) return false;
    const fs::path relative = resolved.lexically_relative(target);
    // A path outside the target comes back starting with "..".
    return !relative.empty() && *relative.begin() != "..";
}

bool ReadEntries(zip_t* archive, const fs::path& target, std::vector<TEntry>& entries, std::string& error) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    // Covers both an empty archive and libzip's -1 for an error.
    if (count <= 0) {
        error = "the archive holds no entries";
        return false;
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
            error = "entry " + std::to_string(i) + " cannot be read: " + zip_strerror(archive);
            return false;
        }
        TEntry entry;
        entry.Index = i;
        entry.Name = stat.name;
        entry.Folder = !entry.Name.empty() && (entry.Name.back() == '/' || entry.Name.back() == '\\');
        // A missing size counts as 0, so any data found later in the entry fails ExtractEntry's
        // length check.
        entry.Size = stat.valid & ZIP_STAT_SIZE ? stat.size : 0;
        if (!RelativeEntryPath(entry.Name, entry.Relative) || IsSpecialFile(archive, i) ||
            !StaysInside(target, target / entry.Relative)) {
            error = "entry \"" + entry.Name + "\" leaves the target folder";
            return false;
        }
        std::error_code ignored;
        // symlink_status does not follow a link at the destination. An existing real folder where
        // a file would go is refused before anything is written.
        if (!entry.Folder && fs::is_directory(fs::symlink_status(target / entry.Relative, ignored))) {
            error = "entry \"" + entry.Name + "\" would replace a folder";
            return false;
        }
        entries.push_back(std::move(entry));
    }
    return true;
}

// Copies the entry's data into file; false when it is damaged or unreadable.
bool ExtractEntry(zip_t* archive, const TEntry& entry, const fs::path& file, std::string& error) {
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> source(zip_fopen_index(archive, entry.Index, 0), &zip_fclose);
    if (!source) {
        error = "entry \"" + entry.Name + "\" cannot be opened: " + zip_strerror(archive);
        return false;
    }
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    char buffer[65536];
    zip_uint64_t total = 0;
    zip_int64_t read = 0;
    while ((read = zip_fread(source.get(), buffer, sizeof buffer)) > 0) {
        out.write(buffer, read);
        total += static_cast<zip_uint64_t>(read);
    }
    // A length short of the recorded size marks the entry as damaged, just as a read error does.
    if (read < 0 || total != entry.Size) {
        error = "entry \"" + entry.Name + "\" is damaged: " + zip_file_strerror(source.get());
        return false;
    }
    if (!out.flush()) {
        error = "entry \"" + entry.Name + "\" cannot be written to " + file.string();
        return false;
    }
    return true;
}

// A folder inside the target that is removed with its contents when it goes.
class TStagingFolder {
public:
    // mkdtemp replaces the X's with a unique suffix and creates the folder. On failure path_ stays
    // empty, which UnpackZip checks. Staging inside the target keeps the later renames on the same
    // file system.
    explicit TStagingFolder(const fs::path& target) {
        std::string pattern = (target / ".unzip-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    // Runs on every return from UnpackZip; after successful moves only emptied staging folders
    // remain to delete.
    ~TStagingFolder() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    // Copying is deleted so that only one owner ever removes the folder.
    TStagingFolder(const TStagingFolder&) = delete;
    TStagingFolder& operator=(const TStagingFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Moves the staged files and creates the folders of the archive.
bool MoveIntoPlace(const std::vector<TEntry>& entries, const fs::path& staging, const fs::path& target, int& fileCount,
                   std::string& error) {
    // Entries go in archive order. A file listed before its folder still works because the file's
    // parent is created first.
    for (const TEntry& entry : entries) {
        std::error_code failure;
        const fs::path destination = target / entry.Relative;
        if (entry.Folder) {
            fs::create_directories(destination, failure);
        } else {
            fs::create_directories(destination.parent_path(), failure);
            // rename replaces an existing file of the same name.
            if (!failure) fs::rename(staging / entry.Relative, destination, failure);
            if (!failure) ++fileCount;
        }
        if (failure) {
            error = "cannot write " + destination.string() + ": " + failure.message();
            return false;
        }
    }
    return true;
}

}  // namespace

bool UnpackZip(const std::string& zipFile, const std::string& targetFolder, int& fileCount, std::string& error) {
    fileCount = 0;
    error.clear();
    int openError = 0;
    // ZIP_CHECKCONS asks libzip to check the archive's consistency while opening it.
    ZipArchive archive(zip_open(NormalisePath(zipFile).c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &openError), &zip_discard);
    if (!archive) {
        error = zipFile + ": " + ZipErrorText(openError);
        return false;
    }
    std::error_code failure;
    // The target is resolved before it exists, which weakly_canonical allows, so StaysInside
    // compares against that resolved form.
    const fs::path target = fs::weakly_canonical(fs::absolute(NormalisePath(targetFolder)), failure);
    std::vector<TEntry> entries;
    if (failure) {
        error = "the target folder " + targetFolder + " cannot be resolved: " + failure.message();
        return false;
    }
    // Entries are checked before the target folder is created, so a refused archive leaves no new
    // folder behind.
    if (!ReadEntries(archive.get(), target, entries, error)) return false;
    // create_directories returns false for a folder that already exists, so only a set failure
    // counts.
    if (!fs::create_directories(target, failure) && failure) {
        error = "the target folder " + targetFolder + " cannot be made: " + failure.message();
        return false;
    }

    const TStagingFolder staging(target);
    if (staging.Path().empty()) {
        error = "no staging folder can be made in " + target.string();
        return false;
    }
    for (const TEntry& entry : entries)
        if (!entry.Folder && !ExtractEntry(archive.get(), entry, staging.Path() / entry.Relative, error)) return false;
    return MoveIntoPlace(entries, staging.Path(), target, fileCount, error);
}

}  // namespace kw
