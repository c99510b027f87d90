// Unpacking a zip archive into a folder, all or nothing, refusing entries
// that would write outside the folder.
#pragma once

#include <string>

namespace kw {

// Unpacks zipFile into targetFolder as UnZipFilesOrDir describes it
// (RERiziVodo.h). True with fileCount set; false with the reason in error
// and nothing of the archive written.
bool UnpackZip(const std::string& zipFile, const std::string& targetFolder, int& fileCount, std::string& error);

}  // namespace kw
