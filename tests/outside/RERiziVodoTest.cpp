/*
 * Tests the RERiziVodo library through its exported entries, resolved by name from one library
 * load shared by the whole run. It covers the stamp comparison that decides whether a local file
 * needs replacing, the fetch of a file from a server work folder, and unzipping into a target
 * folder. The wrappers take their function types from the header's declarations through decltype.
 * Each test works in its own scratch folder, and the unzip tests check that a refused archive
 * leaves nothing written.
 */
#include <gtest/gtest.h>
#include <sys/time.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "outside/RERiziVodo/RERiziVodo.h"
#include "platform/os/DynLib.h"
#include "tests/os/ScopedEnvironment.h"
#include "tests/outside/TestZip.h"

namespace kw {
namespace {

namespace fs = std::filesystem;
using testing::ReadWholeFile;
using testing::ScratchFolder;
using testing::TZipEntry;
using testing::WriteZip;

// The library loaded by name, as the module loads it, for the whole run.
DynLib& Library() {
    // A function-local static: it is loaded on first use and kept until exit, so every test shares
    // one load.
    static DynLib library("RERiziVodo.so");
    return library;
}

template <typename Signature>
Signature* Entry(const char* name) {
    Signature* entry = Library().template Function<Signature>(name);
    // A missing entry is reported with the loader's error text, and the null is still returned.
    if (!entry) ADD_FAILURE() << name << ": " << Library().ErrorText();
    return entry;
}

int CompareFileToDown(const char* stamp, const char* localFile) {
    return Entry<decltype(::CompareFileToDown)>("CompareFileToDown")(stamp, localFile);
}

int RERiziVodoFileEx(int32_t mode, const char* server, const char* product, const char* timeout, const char* remote,
                     const char* local, int32_t* bytes, char* errorText, int32_t* errorCode, uint8_t quiet) {
    return Entry<decltype(::RERiziVodoFileEx)>("RERiziVodoFileEx")(mode, server, product, timeout, remote, local, bytes,
                                                                   errorText, errorCode, quiet);
}

int UnZipFilesOrDir(const char* zipFile, const char* target, char* errorText, int32_t* fileCount) {
    return Entry<decltype(::UnZipFilesOrDir)>("UnZipFilesOrDir")(zipFile, target, errorText, fileCount);
}

// Gives the file the local time of a stamp "YYYYMMDDhhnnss" as its
// modification time.
void SetModifyStamp(const std::string& file, const std::string& stamp) {
    std::tm local{};
    // mktime wants years since 1900 and zero-based months. For example, "20260110120000" gives
    // tm_year 126, tm_mon 0, tm_mday 10 and 12:00:00.
    local.tm_year = std::stoi(stamp.substr(0, 4)) - 1900;
    local.tm_mon = std::stoi(stamp.substr(4, 2)) - 1;
    local.tm_mday = std::stoi(stamp.substr(6, 2));
    local.tm_hour = std::stoi(stamp.substr(8, 2));
    local.tm_min = std::stoi(stamp.substr(10, 2));
    local.tm_sec = std::stoi(stamp.substr(12, 2));
    // -1 lets mktime decide whether daylight saving applies on that local date.
    local.tm_isdst = -1;
    const timeval times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(utimes(file.c_str(), times), 0) << file;
}

// Everything below a folder, as relative paths; a missing folder has none.
std::vector<std::string> FilesBelow(const std::string& folder) {
    std::vector<std::string> found;
    // With the error_code overload, a missing folder yields the end iterator, so the loop runs
    // zero times instead of throwing.
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error))
        found.push_back(fs::relative(entry.path(), folder).string());
    // Sorting fixes the order that expectations list; a parent sorts before its children, as "res"
    // before "res/layout.txt".
    std::sort(found.begin(), found.end());
    return found;
}

struct TUnzipResult {
    bool Unpacked = false;
    std::string Error;
    int32_t Files = -1;
};

TUnzipResult Unzip(const std::string& zipFile, const std::string& target) {
    // The error buffer starts non-empty and Files starts at -1, so a test can tell whether the
    // library wrote them; success expects "" and failures expect 0 files.
    char error[256] = "left over";
    TUnzipResult result;
    // Only a return of 1 counts as unpacked.
    result.Unpacked = UnZipFilesOrDir(zipFile.c_str(), target.c_str(), error, &result.Files) == 1;
    result.Error = error;
    return result;
}

TEST(RERiziVodoCompare, TheLocalFileMustBeReplacedWhenMissingOrOlderThanTheStamp) {
    ScratchFolder scratch;
    const std::string local = scratch.Write("KTXR58S.so", "library");
    SetModifyStamp(local, "20260110120000");
    struct Case {
        const char* stamp;
        std::string file;
        int expected;
    };
    // The local file is at 2026-01-10 12:00:00. The expected result is 1 only when the stamp is
    // strictly newer or the file is missing; an empty or malformed stamp gives 0 even for a
    // missing file.
    const Case cases[] = {
        {"20260110120001", local, 1},                     // the server's copy is a second newer
        {"20260110120000", local, 0},                     // the same time
        {"20251231235959", local, 0},                     // the local copy is newer
        {"20260110120001", scratch.Path() + "no.so", 1},  // no local copy
        {"", scratch.Path() + "no.so", 0},                // the server described no file
        {"2026-01-10 12:00", local, 0},                   // not a stamp
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareFileToDown(c.stamp, c.file.c_str()), c.expected) << c.stamp << " " << c.file;
}

TEST(RERiziVodoFetch, ALowerCasedPathFindsTheZipAndItArrivesWhole) {
    ScratchFolder scratch;
    scratch.Write("Server/S_PKG/KTXR58S.so.zip", "zip bytes");
    // The zip was written in mixed case, so this lower-cased path only finds it if the fetch
    // matches names without regard to case.
    std::string lowered = scratch.Path() + "server/s_pkg/ktxr58s.so.zip";
    const std::string local = scratch.Path() + "tmp/KTXR58S.so.zip";
    fs::create_directories(scratch.Path() + "tmp");
    int32_t bytes = -1, code = -1;
    char error[256] = "left over";
    // Mode 0 with an empty server is the setting accepted here; the failure test expects mode 1 or
    // a server name to be refused.
    EXPECT_EQ(RERiziVodoFileEx(0, "", "PQRS", "60", lowered.c_str(), local.c_str(), &bytes, error, &code, 0), 1);
    EXPECT_EQ(ReadWholeFile(local), "zip bytes");
    EXPECT_EQ(bytes, 9);
    EXPECT_EQ(code, 0);
    EXPECT_STREQ(error, "");
    // Only the final file may remain, so any partial file the fetch used must be gone afterwards.
    EXPECT_EQ(FilesBelow(scratch.Path() + "tmp"), std::vector<std::string>{"KTXR58S.so.zip"}) << "no part file left";
}

TEST(RERiziVodoFetch, FailuresSayWhyAndLeaveNoLocalFile) {
    ScratchFolder scratch;
    scratch.Write("Server/S_PKG/KTXR58S.so.zip", "zip bytes");
    const std::string local = scratch.Path() + "local.zip";
    struct Case {
        int32_t mode;
        const char* server;
        std::string remote;
        const char* reason;
    };
    const Case cases[] = {
        {0, "", scratch.Path() + "server/s_pkg/ktxr58t.so.zip", "the server has no file"},
        {0, "", scratch.Path() + "other/s_pkg/ktxr58s.so.zip", "the server has no file"},
        {0, "", "", "no remote or no local zip file"},
        {1, "", scratch.Path() + "server/s_pkg/ktxr58s.so.zip", "only transfers from a server work folder"},
        {0, "host", scratch.Path() + "server/s_pkg/ktxr58s.so.zip", "only transfers from a server work folder"},
    };
    for (const Case& c : cases) {
        int32_t bytes = -1, code = 0;
        char error[256] = {};
        EXPECT_EQ(
            RERiziVodoFileEx(c.mode, c.server, "PQRS", "60", c.remote.c_str(), local.c_str(), &bytes, error, &code, 0),
            0)
            << c.remote;
        EXPECT_NE(std::string(error).find(c.reason), std::string::npos) << error;
        EXPECT_NE(code, 0);
        // Every failure, whether a wrong name, a wrong folder, empty paths or a refused mode, must
        // leave no local file behind.
        EXPECT_FALSE(fs::exists(local));
    }
}

TEST(RERiziVodoUnzip, FilesAndFoldersArriveAndReplaceOlderOnes) {
    ScratchFolder scratch;
    const std::string zip = scratch.Path() + "KTXR58S.so.zip";
    // Names use both separators: "res\\layout.txt" is expected to land as res/layout.txt, and the
    // empty folder entry still creates a folder.
    ASSERT_TRUE(WriteZip(zip, {{"KTXR58S.so", "new library"},
                               {"res/", "", TZipEntry::Folder},
                               {"res\\layout.txt", "layout"},
                               {"empty/", "", TZipEntry::Folder}}));
    const std::string target = scratch.Path() + "Client/";
    scratch.Write("Client/KTXR58S.so", "old library");
    const TUnzipResult result = Unzip(zip, target);
    EXPECT_TRUE(result.Unpacked) << result.Error;
    EXPECT_EQ(result.Error, "");
    // Folder entries are not counted, so four entries give two files.
    EXPECT_EQ(result.Files, 2);
    EXPECT_EQ(ReadWholeFile(target + "KTXR58S.so"), "new library");
    EXPECT_EQ(ReadWholeFile(target + "res/layout.txt"), "layout");
    // The old KTXR58S.so was overwritten rather than kept beside the new one, and no extra files
    // appear.
    EXPECT_EQ(FilesBelow(target), (std::vector<std::string>{"KTXR58S.so", "empty", "res", "res/layout.txt"}));
}

// Each archive starts with a harmless file; the entry after it would write
// outside the target folder, so none of the archive is written anywhere.
TEST(RERiziVodoUnzip, AnEntryLeavingTheTargetFolderRefusesTheWholeArchive) {
    ScratchFolder scratch;
    const std::string target = scratch.Path() + "Client/Bin/";
    const std::string outside = scratch.Path() + "Client/evil.txt";
    // The escapes cover parent steps with either separator, an absolute path into the parent
    // folder, a drive-letter name, and a symbolic link whose target is a parent of the target
    // folder.
    const std::vector<TZipEntry> escapes = {
        {"../evil.txt", "escaped"},  {"sub/../../evil.txt", "escaped"},
        {"..\\evil.txt", "escaped"}, {outside, "escaped"},
        {"C:\\evil.txt", "escaped"}, {"link", scratch.Path() + "Client", TZipEntry::Link},
    };
    for (const TZipEntry& escape : escapes) {
        const std::string zip = scratch.Path() + "escape.zip";
        ASSERT_TRUE(WriteZip(zip, {{"KTXR58S.so", "new library"}, escape})) << escape.Name;
        const TUnzipResult result = Unzip(zip, target);
        EXPECT_FALSE(result.Unpacked) << escape.Name;
        EXPECT_NE(result.Error.find("leaves the target folder"), std::string::npos) << result.Error;
        EXPECT_EQ(result.Files, 0);
        // The whole Client folder must stay empty, not just the target, so even the Bin folder
        // must not be created.
        EXPECT_EQ(FilesBelow(scratch.Path() + "Client"), std::vector<std::string>{}) << escape.Name;
    }
}

TEST(RERiziVodoUnzip, AFolderOfTheTargetThatLinksOutsideIsNotFollowed) {
    ScratchFolder scratch;
    const std::string target = scratch.Path() + "Client/";
    fs::create_directories(scratch.Path() + "Elsewhere");
    fs::create_directories(target);
    fs::create_directory_symlink(scratch.Path() + "Elsewhere", target + "res");
    const std::string zip = scratch.Path() + "KTXR58S.so.zip";
    ASSERT_TRUE(WriteZip(zip, {{"KTXR58S.so", "new library"}, {"res/layout.txt", "layout"}}));
    const TUnzipResult result = Unzip(zip, target);
    EXPECT_FALSE(result.Unpacked);
    EXPECT_NE(result.Error.find("\"res/layout.txt\" leaves the target folder"), std::string::npos) << result.Error;
    EXPECT_EQ(FilesBelow(scratch.Path() + "Elsewhere"), std::vector<std::string>{});
    // The refusal comes before any entry is written, so even the first, harmless file is absent.
    EXPECT_FALSE(fs::exists(target + "KTXR58S.so"));
}

TEST(RERiziVodoUnzip, AnEmptyOrDamagedArchiveWritesNothing) {
    ScratchFolder scratch;
    const std::string good = scratch.Path() + "good.zip";
    ASSERT_TRUE(WriteZip(good, {{"KTXR58S.so", "first file"}, {"second.txt", "SECOND FILE CONTENT"}}));
    const std::string bytes = ReadWholeFile(good);
    std::string damaged = bytes;
    // WriteZip stores entries uncompressed, so the content appears literally and changing one byte
    // breaks only the second entry's check sum.
    damaged[damaged.find("SECOND FILE")] = 'X';  // stored data no longer matches its check sum
    struct Case {
        const char* name;
        std::string content;
    };
    const Case cases[] = {
        {"empty file", ""},
        {"not a zip", "this is no archive at all"},
        {"cut in half", bytes.substr(0, bytes.size() / 2)},
        {"damaged entry", damaged},
    };
    for (const Case& c : cases) {
        const std::string zip = scratch.Write("bad.zip", c.content);
        const std::string target = scratch.Path() + "Client/";
        const TUnzipResult result = Unzip(zip, target);
        EXPECT_FALSE(result.Unpacked) << c.name;
        EXPECT_NE(result.Error, "") << c.name;
        EXPECT_EQ(result.Files, 0) << c.name;
        // The damaged archive's first entry is intact, so an empty target shows the archive is
        // checked as a whole before anything is written.
        EXPECT_EQ(FilesBelow(target), std::vector<std::string>{}) << c.name;
    }
}

TEST(RERiziVodoUnzip, AMissingArchiveIsNamedInTheReason) {
    ScratchFolder scratch;
    const TUnzipResult result = Unzip(scratch.Path() + "none.zip", scratch.Path() + "Client");
    EXPECT_FALSE(result.Unpacked);
    EXPECT_NE(result.Error.find("none.zip"), std::string::npos) << result.Error;
}

}  // namespace
}  // namespace kw
