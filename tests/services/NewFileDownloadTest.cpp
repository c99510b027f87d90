/*
 * Tests the client-side update of a server library. A file-list record is parsed into a stamp and
 * a folder. An upgrader switch in the registry gates the whole update. The zip is copied from the
 * server folder into the temporary folder and unpacked over the local copy, and each failure is
 * logged and, when asked, shown as a Retry/Abort dialog. The fixture points KWT_REGISTRY and
 * TMPDIR at its scratch folder and dates the local copy 2000-01-01. Dialog answers are queued on
 * the headless backend before each call, and TearDown fails the test if one was never used.
 */
#include "services/NewFileDownload.h"

#include <gtest/gtest.h>
#include <sys/time.h>

#include <filesystem>

#include "platform/core/SysUtils.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/os/FilePaths.h"
#include "platform/ui/Dialogs.h"
#include "services/LogUtils.h"
#include "tests/os/ScopedEnvironment.h"
#include "tests/outside/TestZip.h"

namespace kw {
namespace {

namespace fs = std::filesystem;
using testing::ReadWholeFile;
using testing::ScopedEnv;
using testing::ScratchFolder;
using testing::TZipEntry;
using testing::WriteZip;

// The reference form of dynamic_cast throws std::bad_cast when Backend() is not the headless
// backend, so these tests need it installed.
THeadlessBackend& Headless() { return dynamic_cast<THeadlessBackend&>(Backend()); }

// The download log's lines that mention the text.
int LogLinesWith(const std::string& text) {
    // Reads today's download log, named from the host program folder, DownloadLogName, "D" and
    // Now(). The log grows across tests, so callers compare a count taken before with one taken
    // after.
    const std::string log =
        ReadWholeFile(NormalisePath(AlertLogFileName(HostProgramFolder(), DownloadLogName, "D", Now())));
    int count = 0;
    // The search resumes after each match, so overlapping matches count once: "aa" in "aaa" gives
    // 1.
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size())) ++count;
    return count;
}

// The folder is the path up to and including its last '/' or '\', so
// '/srv/Server/S_PKG/KTXR58S.so' gives '/srv/Server/S_PKG/'. With a quote left open, the stamp
// runs to the next quote, which is why it reads "20260110120000 Path = " and the path is empty.
TEST(FileListRecord, TagAndQuoteFormsGiveTheSameStampAndFolder) {
    struct Case {
        const char* record;
        const char* stamp;
        const char* folder;
    };
    const Case cases[] = {
        {"<Modify>20260110120000</Modify><Path>/srv/Server/S_PKG/KTXR58S.so</Path>", "20260110120000",
         "/srv/Server/S_PKG/"},
        {"Modify = '20260110120000' Path = '/srv/Server/S_PKG/KTXR58S.so'", "20260110120000", "/srv/Server/S_PKG/"},
        {"Path = 'C:\\Srv\\S_PKG\\KTXR58S.DLL'; Modify = '20260110120000'", "20260110120000", "C:\\Srv\\S_PKG\\"},
        // the tag form wins over the quote form
        {"Modify = '1' <Modify>2</Modify> Path = '/a/x' <Path>/b/x</Path>", "2", "/b/"},
        // a closing marker missing: that value is empty
        {"<Modify>20260110120000<Path>/srv/KTXR58S.so</Path>", "", "/srv/"},
        {"Modify = '20260110120000 Path = '/srv/KTXR58S.so", "20260110120000 Path = ", ""},
        // no path marker at all
        {"<Modify>20260110120000</Modify>", "20260110120000", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const TFileListEntry entry = ReadFileListRecord(c.record);
        EXPECT_EQ(entry.Stamp, c.stamp) << c.record;
        EXPECT_EQ(entry.Folder, c.folder) << c.record;
    }
}

// A client with an old copy of the server library, a server work folder
// with the zip of a newer one, the upgrader switch in a registry of the
// test's own and a temporary folder of its own.
class NewFileDownload : public ::testing::Test {
protected:
    // The S_PKG folder exists, but it has no zip until PutNewZipOnServer. Shown dialogs and
    // answers are cleared so that dialogs from earlier tests do not count here.
    void SetUp() override {
        SetRegistry("\"GoAhead\"=\"1\"\n");
        fs::create_directories(scratch_.Path() + "tmp");
        local_ = scratch_.Write("Client/KTXR58S.so", "old library");
        SetOld(local_);
        serverZip_ = scratch_.Path() + "Server/S_PKG/KTXR58S.so.zip";
        fs::create_directories(fs::path(serverZip_).parent_path());
        Headless().ClearAnswers();
        Headless().ClearShown();
    }
    void TearDown() override {
        EXPECT_EQ(Headless().PendingAnswers(), 0u) << "a dialog the test expected was not shown";
        Headless().ClearAnswers();
    }

    // An empty value list writes an empty registry file with no Quillon key at all. That is the
    // only case in which the missing-key line is logged.
    void SetRegistry(const std::string& quillonValues) {
        scratch_.Write("registry.reg",
                       quillonValues.empty() ? "" : "[HKEY_LOCAL_MACHINE\\Software\\PQRS\\Quillon]\n" + quillonValues);
    }
    static void SetOld(const std::string& file) {
        // Setting both access and modification time makes the copy older than any stamp Record()
        // builds from Now().
        const timeval old[2] = {{946684800, 0}, {946684800, 0}};  // 2000-01-01
        ASSERT_EQ(utimes(file.c_str(), old), 0);
    }
    void PutNewZipOnServer() { ASSERT_TRUE(WriteZip(serverZip_, {{"KTXR58S.so", "new library"}})); }
    // The stamp is the current time, so the server's file always reads as newer than the dated
    // local copy.
    std::string Record() const {
        return "<Modify>" + FormatDateTime("yyyymmddhhnnss", Now()) + "</Modify><Path>" + scratch_.Path() +
               "Server/S_PKG/KTXR58S.so</Path>";
    }
    // The download dialogs shown so far.
    static int DialogsWith(const std::string& text) {
        int count = 0;
        // Adding the bool counts each shown dialog whose text contains the text as 1.
        for (const TShownModal& shown : Headless().Shown()) count += shown.Text.find(text) != std::string::npos;
        return count;
    }

    ScratchFolder scratch_;
    // These members are declared after scratch_, so they are initialised after it and can use its
    // Path().
    ScopedEnv registry_{"KWT_REGISTRY", scratch_.Path() + "registry.reg"};
    ScopedEnv temp_{"TMPDIR", scratch_.Path() + "tmp"};
    std::string local_, serverZip_;
};

TEST_F(NewFileDownload, AnOldCopyIsReplacedFromTheServersZip) {
    PutNewZipOnServer();
    // The error is preset to check that a successful call clears it.
    std::string error = "left over";
    EXPECT_TRUE(DownloadNewFileFromRecord(Record(), local_, true, error)) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(ReadWholeFile(local_), "new library");
    EXPECT_TRUE(fs::exists(scratch_.Path() + "tmp/KTXR58S.so.zip"))
        << "the downloaded zip stays in the temporary folder";
    EXPECT_TRUE(Headless().Shown().empty());
}

TEST_F(NewFileDownload, ACurrentCopyIsLeftAlone) {
    PutNewZipOnServer();
    std::string error;
    // The stamp equals the local copy's time, so nothing is fetched, and the missing temporary zip
    // proves that no download happened.
    EXPECT_TRUE(DownloadNewFile("20000101000000", scratch_.Path() + "Server/S_PKG/", local_, true, error));
    EXPECT_EQ(ReadWholeFile(local_), "old library");
    EXPECT_FALSE(fs::exists(scratch_.Path() + "tmp/KTXR58S.so.zip"));
}

TEST_F(NewFileDownload, WithoutTheSwitchNothingIsUpdatedAndTheAnswerIsTrue) {
    PutNewZipOnServer();
    // The local copy is removed, so any update would show as the file reappearing.
    fs::remove(local_);
    struct Case {
        const char* values;
        bool keyMissingLogged;
    };
    const Case cases[] = {
        {"", true}, {"\"Other\"=\"1\"\n", false}, {"\"GoAhead\"=\"0\"\n", false}, {"\"GoAhead\"=\"yes\"\n", false}};
    for (const Case& c : cases) {
        SetRegistry(c.values);
        // The count is taken before each round, so only the new lines of this round are compared:
        // two for the round with no key, none for the others.
        const int before = LogLinesWith("Read Upgrader Registry Error: No UPGRADER_REGISTRY_PATH");
        EXPECT_FALSE(UpgradeAllowed()) << c.values;
        std::string error;
        EXPECT_TRUE(DownloadNewFileFromRecord(Record(), local_, false, error)) << c.values;
        EXPECT_FALSE(fs::exists(local_)) << c.values;
        EXPECT_EQ(LogLinesWith("Read Upgrader Registry Error: No UPGRADER_REGISTRY_PATH") - before,
                  c.keyMissingLogged ? 2 : 0)
            << c.values;
    }
    // Blanks around "1" are trimmed, so the switch is on.
    SetRegistry("\"GoAhead\"=\" 1 \"\n");
    EXPECT_TRUE(UpgradeAllowed()) << "blanks around the switch do not count";
}

TEST_F(NewFileDownload, FailuresAreLoggedAndAnsweredWithoutADialogWhenNotAsked) {
    PutNewZipOnServer();
    // A share path in UNC form is refused with the "Net File can't update!" message instead of
    // being downloaded to.
    const std::string share = "\\\\server\\share\\KTXR58S.so";
    scratch_.Write("Server/S_PKG/Broken.so.zip", "no archive");
    const std::string broken = scratch_.Write("Client/Broken.so", "old");
    SetOld(broken);
    struct Case {
        std::string folder;
        std::string file;
        std::string message;
    };
    // The cases are a share target, an empty folder (the message names the zip in lower case), a
    // folder without the zip, and a file that is not a zip, which fails at unpacking.
    const Case cases[] = {
        {scratch_.Path() + "Server/S_PKG", share, "Net File can't update![" + share + "]"},
        {"", local_, "DownLoad new file[" + local_ + "] failed. the server has no file ktxr58s.so.zip"},
        {scratch_.Path() + "Server/Other/", local_, "DownLoad new file[" + local_ + "] failed. the server has no file"},
        {scratch_.Path() + "Server/S_PKG/", broken, "Unzip new file[" + broken + "] failed. "},
    };
    for (const Case& c : cases) {
        const int before = LogLinesWith(c.message);
        std::string error;
        EXPECT_FALSE(DownloadNewFile(FormatDateTime("yyyymmddhhnnss", Now()), c.folder, c.file, false, error));
        // rfind from position 0 only matches at the start, so this checks that the error begins
        // with the message.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
        EXPECT_EQ(LogLinesWith(c.message) - before, 1) << error;
    }
    EXPECT_EQ(ReadWholeFile(local_), "old library");
    EXPECT_TRUE(Headless().Shown().empty());
}

TEST_F(NewFileDownload, WithoutTheLibraryTheComparisonIsMissing) {
    const int before = LogLinesWith("function ReRiziVodo.CompareFileToDown not found!");
    std::string error;
    // The comparison function is looked up in the named library. Here that library does not exist,
    // so the answer is false, the error is exactly that text, it is logged once, and the copy is
    // kept.
    EXPECT_FALSE(DownloadNewFileUsing("NoSuchRERiziVodo.so", "20260110120000", "", local_, true, error));
    EXPECT_EQ(error, "function ReRiziVodo.CompareFileToDown not found!");
    EXPECT_EQ(LogLinesWith(error) - before, 1);
    EXPECT_EQ(ReadWholeFile(local_), "old library");
}

// The zip reaches the server only while the user looks at the failure of
// a given attempt; every Retry makes one more download attempt.
TEST_F(NewFileDownload, RetryRepeatsTheDownloadUntilItSucceedsOrTheUserAborts) {
    struct Case {
        int failedAttempts;  // before the zip is on the server
        int retries;         // the user's Retry answers before an Abort
        bool updated;
    };
    const Case cases[] = {
        {2, 5, true},   // fails twice, succeeds on the third attempt
        {3, 3, true},   // three Retries: four attempts, the last one unpacks
        {9, 3, false},  // three Retries, then Abort on the fourth failure
        {9, 0, false},  // Abort at once
    };
    for (const Case& c : cases) {
        fs::remove(serverZip_);
        Headless().ClearShown();
        // One answer is queued per expected failure dialog, min(failedAttempts, retries + 1). For
        // {3,3}, three answers are queued: the third puts the zip on the server and retries, and
        // the fourth attempt succeeds without a dialog. For {9,3}, the fourth answer aborts.
        for (int attempt = 1; attempt <= std::min(c.failedAttempts, c.retries + 1); ++attempt)
            Headless().AnswerWith(
                [&, attempt](TCustomForm& dialog) {
                    if (attempt == c.failedAttempts) PutNewZipOnServer();
                    dialog.SetModalResult(attempt <= c.retries ? mrRetry : mrAbort);
                },
                "DownLoad new file[");
        std::string error;
        EXPECT_EQ(DownloadNewFileFromRecord(Record(), local_, true, error), c.updated) << error;
        // A successful attempt shows no dialog, so it is added to the count by hand.
        const int attempts = DialogsWith("DownLoad new file[") + (c.updated ? 1 : 0);
        EXPECT_EQ(attempts, std::min(c.failedAttempts, c.retries + 1) + (c.updated ? 1 : 0));
        EXPECT_EQ(ReadWholeFile(local_), c.updated ? "new library" : "old library");
        if (!c.updated) {
            EXPECT_EQ(error.rfind("DownLoad new file[" + local_ + "] failed. ", 0), 0u) << error;
        }
        EXPECT_EQ(Headless().PendingAnswers(), 0u);
        // The old dated copy is restored so that each case starts from the same state.
        fs::remove(local_);
        scratch_.Write("Client/KTXR58S.so", "old library");
        SetOld(local_);
    }
}

// A zip that cannot be unpacked, Abort chosen in its dialog.
TEST_F(NewFileDownload, AnArchiveThatCannotBeUnpackedLeavesTheOldCopy) {
    const std::string outsideFile = scratch_.Path() + "evil.txt";
    // Each archive has one entry that would land outside the client folder: a relative "../" path,
    // an absolute path, or a link to the scratch folder.
    const std::vector<std::vector<TZipEntry>> archives = {
        {{"KTXR58S.so", "new library"}, {"../../evil.txt", "escaped"}},
        {{"KTXR58S.so", "new library"}, {outsideFile, "escaped"}},
        {{"KTXR58S.so", "new library"}, {"lib", scratch_.Path(), TZipEntry::Link}},
    };
    for (const auto& entries : archives) {
        ASSERT_TRUE(WriteZip(serverZip_, entries));
        // Abort is queued for the unpack dialog, so the call gives up after the first refusal.
        Headless().Answer(mrAbort, "Unzip new file[");
        std::string error;
        EXPECT_FALSE(DownloadNewFileFromRecord(Record(), local_, true, error));
        EXPECT_EQ(error.rfind("Unzip new file[" + local_ + "] failed. ", 0), 0u) << error;
        EXPECT_NE(error.find("leaves the target folder"), std::string::npos) << error;
        EXPECT_EQ(ReadWholeFile(local_), "old library");
        EXPECT_FALSE(fs::exists(outsideFile));
        EXPECT_FALSE(fs::exists(scratch_.Path() + "Client/lib"));
    }
}

// Retry after a failed unpacking unpacks the downloaded zip again: one the
// user replaced meanwhile is then unpacked.
TEST_F(NewFileDownload, RetryRepeatsTheUnpacking) {
    // "../x" makes the first unpacking fail. The answer then rewrites the zip already in the
    // temporary folder and retries, and "fixed library" shows that Retry unpacks that zip again
    // rather than downloading anew, which is also why no download dialog appears.
    ASSERT_TRUE(WriteZip(serverZip_, {{"KTXR58S.so", "new library"}, {"../x", "escaped"}}));
    Headless().AnswerWith(
        [&](TCustomForm& dialog) {
            ASSERT_TRUE(WriteZip(scratch_.Path() + "tmp/KTXR58S.so.zip", {{"KTXR58S.so", "fixed library"}}));
            dialog.SetModalResult(mrRetry);
        },
        "Unzip new file[");
    std::string error;
    EXPECT_TRUE(DownloadNewFileFromRecord(Record(), local_, true, error)) << error;
    EXPECT_EQ(ReadWholeFile(local_), "fixed library");
    EXPECT_EQ(DialogsWith("DownLoad new file["), 0);
}

}  // namespace
}  // namespace kw
