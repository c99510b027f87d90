/*
 * Checks the system-information functions against values the test finds for itself. It covers the
 * temporary folder under several TMPDIR settings, the shape of the computer name, the user name
 * from the password database, the pattern of the version text, and the command-line accessors
 * compared with the arguments GoogleTest kept from main.
 */
#include "platform/os/SystemInfo.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <regex>

#include "tests/os/ScopedEnvironment.h"

namespace kw {
namespace {

using testing::ScopedEnv;

TEST(SystemInfoTest, TempFolderEndsInSeparator) {
    struct Case {
        std::optional<std::string> tmpdir;
        const char* expected;
    } cases[] = {{std::nullopt, "/tmp/"}, {"", "/tmp/"}, {"/var/tmp", "/var/tmp/"}, {"/scratch/", "/scratch/"}};
    for (const Case& c : cases) {
        // Each pass restores TMPDIR when it ends, so later cases and tests see the original value.
        ScopedEnv tmpdir("TMPDIR", c.tmpdir);
        EXPECT_EQ(TempFolder(), c.expected);
    }
}

TEST(SystemInfoTest, ComputerNameIsShortUpperCaseHostName) {
    const std::string name = ComputerName();
    ASSERT_FALSE(name.empty());
    EXPECT_LE(name.size(), 15u);
    EXPECT_EQ(name.find('.'), std::string::npos);
    for (char c : name) EXPECT_FALSE(c >= 'a' && c <= 'z') << name;
}

TEST(SystemInfoTest, LogonUserNameIsTheProcessUser) {
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(LogonUserName(), entry->pw_name);
}

TEST(SystemInfoTest, OsVersionHasMajorMinorBuild) {
    EXPECT_TRUE(std::regex_match(OsVersionText(), std::regex(R"(\d+\.\d+\.\d+)"))) << OsVersionText();
}

TEST(SystemInfoTest, ParamStrGivesTheCommandLineAndEmptyBeyondIt) {
    // GoogleTest keeps the arguments main received.
    const std::vector<std::string> arguments = ::testing::internal::GetArgvs();
    // ParamCount leaves out the program name at index 0, so it is one less than the argument
    // count, and ParamStr(0) is compared as well.
    ASSERT_EQ(ParamCount(), static_cast<int>(arguments.size()) - 1);
    for (int i = 0; i <= ParamCount(); ++i) EXPECT_EQ(ParamStr(i), arguments[i]) << i;
    EXPECT_EQ(ParamStr(ParamCount() + 1), "");
    EXPECT_EQ(ParamStr(-1), "");
}

}  // namespace
}  // namespace kw
