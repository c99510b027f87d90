// The new-file library "RERiziVodo": tells whether a local program file is
// older than the server's copy, fetches the zipped copy from the server work
// folder and unpacks it next to the local file.
//
// Texts are NUL-terminated byte strings; paths may use "\" or "/". Results
// are 1 for yes/success and 0 otherwise. Error buffers receive at most 255
// characters and a terminating NUL; they are left empty on success.
#pragma once

#include <cstdint>

extern "C" {

// Modification stamps are local times "YYYYMMDDhhnnss" (as the shell's
// file-list record gives them). 1 when the local file is missing or was last
// written before the stamp; 0 when it is as new or newer, or when the stamp
// is not fourteen digits (no server copy to compare with).
int CompareFileToDown(const char* stamp, const char* localFile);

// Copies remoteZip to localZip. The server work folder is reached through
// the file system (transfer mode 0 with an empty server name; other modes
// are refused). The remote path is found without regard to the case of its
// folder and file names, so a lower-cased path still finds
// "Server/S_PKG/KTXR58S.so.zip". The local file is written beside its final
// name and renamed, so it only ever appears whole.
//   mode, server   0 and "" (the only transfer this library makes)
//   product        the caller's product key ("PQRS"); not checked
//   timeoutSeconds the longest the copy may take ("60"); empty or not a
//                  positive number means 60
//   bytes          receives the size of the copied zip
//   errorText      256 characters for the reason of a failure
//   errorCode      receives the system error number of a failure, else 0
//   quiet          this library never shows anything; accepted for the contract
int RERiziVodoFileEx(int32_t mode, const char* server, const char* product, const char* timeoutSeconds,
                     const char* remoteZip, const char* localZip, int32_t* bytes, char* errorText, int32_t* errorCode,
                     uint8_t quiet);

// Unpacks every entry of the zip into the target folder (created when
// missing), replacing files of the same names; fileCount receives the number
// of files written. All or nothing: the archive is checked whole first, and
// an entry whose path would leave the target folder ("../", an absolute path
// or a drive, a symbolic link or other special file, a folder of the target
// that is a link leading outside) refuses the whole archive; the entries are
// then unpacked into a staging folder inside the target and moved into place
// only when every one of them was read intact. An empty or damaged archive
// is refused the same way.
int UnZipFilesOrDir(const char* zipFile, const char* targetFolder, char* errorText, int32_t* fileCount);
}
