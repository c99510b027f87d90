// Writing zip archives for tests of the new-file library and the download:
// plain files, folders and symbolic links under any name, stored or
// compressed.
#pragma once

#include <sys/stat.h>
#include <zip.h>

#include <string>
#include <vector>

namespace kw::testing {

struct TZipEntry {
    enum TKind { File, Folder, Link };
    std::string Name;
    std::string Content;  // of a file; a link's target
    TKind Kind = File;
};

// Writes the archive (entries stored uncompressed, so their bytes can be
// found in the file); false when libzip refuses.
inline bool WriteZip(const std::string& fileName, const std::vector<TZipEntry>& entries) {
    int error = 0;
    zip_t* archive = zip_open(fileName.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) return false;
    for (const TZipEntry& entry : entries) {
        zip_int64_t index = -1;
        if (entry.Kind == TZipEntry::Folder) {
            index = zip_dir_add(archive, entry.Name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            zip_source_t* source = zip_source_buffer(archive, entry.Content.data(), entry.Content.size(), 0);
            index = source ? zip_file_add(archive, entry.Name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
            if (index < 0 && source) zip_source_free(source);
            if (index >= 0) zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
        }
        const mode_t mode = entry.Kind == TZipEntry::Link     ? (S_IFLNK | 0777)
                            : entry.Kind == TZipEntry::Folder ? (S_IFDIR | 0755)
                                                              : (S_IFREG | 0644);
        if (index < 0 || zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, mode << 16) != 0) {
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}

}  // namespace kw::testing
