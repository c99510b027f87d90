/*
 * Checks the file-backed registry: string values read from a .reg style file named by
 * KWT_REGISTRY, key existence, an open key reading several values, and problem reports for
 * missing, unreadable or unparsable files. It also checks re-reading after the file changes and
 * how the file name is chosen. Each test sets KWT_REGISTRY through a ScopedEnv, and generated
 * files live in a ScratchFolder.
 */
#include "platform/os/Registry.h"

#include <gtest/gtest.h>

#include "tests/os/ScopedEnvironment.h"

namespace kw {
namespace {

using testing::ScopedEnv;
using testing::ScratchFolder;

// Joined without a separator, so KWT_OS_FIXTURES must end with one.
const std::string Fixture = std::string(KWT_OS_FIXTURES) + "registry.reg";

// When found is false, the output argument must stay as it was.
struct ReadCase {
    const char* key;
    const char* valueName;
    bool found;
    const char* value;
};

class RegistryReadTest : public ::testing::TestWithParam<ReadCase> {};

// out starts as "untouched" to show that a failed read leaves it alone. The ASSERT stops the row
// before the value check when found differs.
TEST_P(RegistryReadTest, ReadsStringValuesOfTheFixture) {
    ScopedEnv registry("KWT_REGISTRY", Fixture);
    const ReadCase& c = GetParam();
    std::string out = "untouched";
    ASSERT_EQ(RegistryReadString(c.key, c.valueName, out), c.found);
    EXPECT_EQ(out, c.found ? c.value : "untouched");
}

// Key paths and value names match in any case, ignoring leading and trailing backslashes. Escaped
// quotes are unescaped. Of two equal names the later wins, and a value after a junk line is still
// read. Non-string and unclosed values are not found. An empty value name reads the key's default
// value. Values under other roots and values of child keys are not seen.
INSTANTIATE_TEST_SUITE_P(Values, RegistryReadTest,
                         ::testing::Values(ReadCase{"Software\\KWT\\Baton", "ClientPath", true, "/opt/kwt/client"},
                                           ReadCase{"SOFTWARE\\kwt\\baton", "clientpath", true, "/opt/kwt/client"},
                                           ReadCase{"\\Software\\KWT\\Baton\\", "ClientPath", true, "/opt/kwt/client"},
                                           ReadCase{"Software\\KWT\\Baton", "ServerPath", true, "C:\\KWT\\Server\\"},
                                           ReadCase{"Software\\KWT\\Baton", "Quoted", true, "say \"hi\""},
                                           ReadCase{"Software\\KWT\\Baton", "Spaced", true, "a b"},
                                           ReadCase{"Software\\KWT\\Baton", "Twice", true, "second"},
                                           ReadCase{"Software\\KWT\\Baton", "AfterJunk", true, "still read"},
                                           // Not string values, malformed, or absent.
                                           ReadCase{"Software\\KWT\\Baton", "Counter", false, ""},
                                           ReadCase{"Software\\KWT\\Baton", "Unclosed", false, ""},
                                           ReadCase{"Software\\KWT\\Baton", "Missing", false, ""},
                                           ReadCase{"Software\\KWT\\Baton", "", false, ""},
                                           // Default values, as the automation layer reads them.
                                           ReadCase{"Software\\Classes\\ReportCounterS.dmReportCounter\\InprocServer32",
                                                    "", true, "/opt/kwt/lib/libReportCounterS.so"},
                                           ReadCase{"Software\\Classes\\ReportCounterS.dmReportCounter\\InprocServer32",
                                                    "ThreadingModel", true, "Apartment"},
                                           ReadCase{"Software\\Classes\\Unknown.Class\\InprocServer32", "", false, ""},
                                           // Other roots are not HKEY_LOCAL_MACHINE.
                                           ReadCase{"Software\\KWT\\Baton", "UserOnly", false, ""},
                                           // A key written in lower case is found in any case.
                                           ReadCase{"Software\\PQRS\\Quillon", "DownloadPath", true, "/srv/quillon"},
                                           // A parent key holds no values of its children.
                                           ReadCase{"Software\\KWT", "ClientPath", false, ""}));

// A key exists together with each of its ancestors, in any case, matched by whole path parts, so
// "Software\\KW" is not one.
TEST(RegistryKeyTest, KeyExistsForItselfAndItsParentsOnly) {
    ScopedEnv registry("KWT_REGISTRY", Fixture);
    EXPECT_TRUE(RegistryKeyExists("Software\\KWT\\Baton"));
    EXPECT_TRUE(RegistryKeyExists("Software\\KWT"));
    EXPECT_TRUE(RegistryKeyExists("software"));
    EXPECT_FALSE(RegistryKeyExists("Software\\KW"));
    EXPECT_FALSE(RegistryKeyExists("Software\\KWT\\Baton\\Sub"));
    EXPECT_FALSE(RegistryKeyExists("Software\\Other"));
}

// A failed Open drops the key opened before, so IsOpen is false and later reads fail.
TEST(RegistryKeyTest, OpenKeyReadsSeveralValues) {
    ScopedEnv registry("KWT_REGISTRY", Fixture);
    RegistryKey key;
    ASSERT_TRUE(key.Open("Software\\KWT\\Baton"));
    std::string client, profile;
    EXPECT_TRUE(key.ReadString("ClientPath", client));
    EXPECT_TRUE(key.ReadString("ProfileType", profile));
    EXPECT_EQ(client, "/opt/kwt/client");
    EXPECT_EQ(profile, "0");
    EXPECT_TRUE(key.ValueExists("PROFILETYPE"));
    EXPECT_FALSE(key.ValueExists("Counter"));

    EXPECT_FALSE(key.Open("Software\\Nowhere"));
    EXPECT_FALSE(key.IsOpen());
    EXPECT_FALSE(key.ReadString("ClientPath", client));
}

// A missing file and a folder given as the file both act as an empty registry rather than an
// error.
TEST(RegistryKeyTest, MissingOrUnreadableFileHoldsNoKeys) {
    ScratchFolder scratch;
    for (const std::string& file : {scratch.Path() + "absent.reg", scratch.Path()}) {
        ScopedEnv registry("KWT_REGISTRY", file);
        std::string out;
        EXPECT_FALSE(RegistryKeyExists("Software\\KWT\\Baton")) << file;
        EXPECT_FALSE(RegistryReadString("Software\\KWT\\Baton", "ClientPath", out)) << file;
    }
}

// content is nullptr for the "Missing" case, so no file is written and RegistryFileProblem finds
// the path absent.
struct ProblemCase {
    const char* name;
    const char* content;  // nullptr: no file at all
    const char* problem;  // "" for a sound file
};

class RegistryProblemTest : public ::testing::TestWithParam<ProblemCase> {};

// A sound file gives empty text. Otherwise the message must hold the expected phrase and the full
// path.
TEST_P(RegistryProblemTest, SaysWhatIsWrongWithTheFileAndWhere) {
    ScratchFolder scratch;
    const std::string file = scratch.Path() + "registry.reg";
    if (GetParam().content) scratch.Write("registry.reg", GetParam().content);
    ScopedEnv registry("KWT_REGISTRY", file);
    const std::string problem = RegistryFileProblem();
    if (std::string(GetParam().problem).empty()) {
        EXPECT_EQ(problem, "");
    } else {
        EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;
        EXPECT_NE(problem.find(file), std::string::npos) << "the path is named: " << problem;
    }
}

// The Export row has a header, a comment, CRLF ends, a dword, hex continued over two lines and an
// "@" default, and it parses cleanly. The parse errors name their line. The last argument turns
// each case name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Files, RegistryProblemTest,
    ::testing::Values(ProblemCase{"Missing", nullptr, "does not exist"},
                      ProblemCase{"Export",
                                  "Windows Registry Editor Version 5.00\r\n\r\n; demo\r\n"
                                  "[HKEY_LOCAL_MACHINE\\Software\\KWT\\Baton]\r\n\"ClientPath\"=\"/a\"\r\n"
                                  "\"Flags\"=dword:00000001\r\n\"Blob\"=hex:00,01,\\\r\n  02,03\r\n@=\"x\"\r\n",
                                  ""},
                      ProblemCase{"Garbage", "[HKEY_LOCAL_MACHINE\\Software]\n\x89PNG\x01\x02\n",
                                  "cannot be parsed: line 2"},
                      ProblemCase{"UnclosedKey", "[HKEY_LOCAL_MACHINE\\Software\n", "cannot be parsed: line 1"}),
    [](const ::testing::TestParamInfo<ProblemCase>& info) { return std::string(info.param.name); });

// A folder in place of the file is reported as "cannot be read", not as missing.
TEST(RegistryKeyTest, AFolderInPlaceOfTheFileCannotBeRead) {
    ScratchFolder scratch;
    ScopedEnv registry("KWT_REGISTRY", scratch.Path());
    EXPECT_NE(RegistryFileProblem().find("cannot be read"), std::string::npos) << RegistryFileProblem();
}

// The second write changes the value and switches to CRLF. The next read returns "/b", so contents
// are not held over from an earlier read.
TEST(RegistryKeyTest, ChangesToTheFileShowAtTheNextRead) {
    ScratchFolder scratch;
    const std::string file =
        scratch.Write("registry.reg", "[HKEY_LOCAL_MACHINE\\Software\\KWT\\Baton]\n\"ClientPath\"=\"/a\"\n");
    ScopedEnv registry("KWT_REGISTRY", file);
    std::string out;
    ASSERT_TRUE(RegistryReadString("Software\\KWT\\Baton", "ClientPath", out));
    EXPECT_EQ(out, "/a");
    scratch.Write("registry.reg", "[HKEY_LOCAL_MACHINE\\Software\\KWT\\Baton]\r\n\"ClientPath\"=\"/b\"\r\n");
    ASSERT_TRUE(RegistryReadString("Software\\KWT\\Baton", "ClientPath", out));
    EXPECT_EQ(out, "/b");
}

// KWT_REGISTRY wins when set, and the empty string falls through as if unset. Next comes HOME plus
// "/.kwt/registry.reg", and with std::nullopt for HOME the fixed "/etc/kwt/registry.reg" is used.
TEST(RegistryFileNameTest, EnvironmentThenHomeThenSystemFolder) {
    {
        ScopedEnv registry("KWT_REGISTRY", std::string("/x/y.reg"));
        EXPECT_EQ(RegistryFileName(), "/x/y.reg");
    }
    ScopedEnv registry("KWT_REGISTRY", std::string());
    {
        ScopedEnv home("HOME", std::string("/home/tester"));
        EXPECT_EQ(RegistryFileName(), "/home/tester/.kwt/registry.reg");
    }
    ScopedEnv home("HOME", std::nullopt);
    EXPECT_EQ(RegistryFileName(), "/etc/kwt/registry.reg");
}

}  // namespace
}  // namespace kw
