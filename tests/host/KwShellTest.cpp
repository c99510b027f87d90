// kwshell's command line: what it prints and how it ends.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "tests/host/HostTestSupport.h"

namespace kw::testing {
namespace {

class KwShellTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(demo.Ready()); }

    // Runs kwshell with the arguments, or the whole command line as given.
    ShellOutcome Run(const std::string& arguments, bool addShell = true) {
        return RunCommand((addShell ? std::string(KWT_HOST_KWSHELL) + " " : std::string()) + arguments,
                          demo.Path() + "stderr.txt");
    }

    static std::string Module() { return std::string("--module ") + KWT_HOST_TEST_MODULE; }

    DemoInstallation demo;
};

TEST_F(KwShellTest, HelpNamesTheOptions) {
    ShellOutcome help = Run("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--module", "--user", "--company", "--database", "--headless", "--trace", "--dump",
                               "--script", "--jobs", "--open-report", "--cancel-job"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    for (const char* action : {"focus PATH", "type TEXT", "key KEY", "click PATH", "page PATH", "answer BUTTON",
                               "answer rows N,M", "answer day YYYYMMDD", "dump", "expect-message T;ID"})
        EXPECT_NE(help.out.find(action), std::string::npos) << "the script actions are listed: " << action;
}

TEST_F(KwShellTest, AModuleThatCannotBeUsedIsReportedWithAFailingExit) {
    ShellOutcome missing = Run("--headless --module " + demo.Path() + "NoSuchModule.so");
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_NE(missing.err.find("cannot load the module"), std::string::npos) << missing.err;
    EXPECT_NE(missing.err.find("NoSuchModule.so"), std::string::npos) << missing.err;

    ShellOutcome noExport = Run(std::string("--headless --module ") + KWT_HOST_NO_CONTROLLER_LIBRARY);
    EXPECT_NE(noExport.exitCode, 0);
    EXPECT_NE(noExport.err.find("has no GetController"), std::string::npos) << noExport.err;
}

TEST_F(KwShellTest, TracePrintsTheEventsInOrderAndTheResult) {
    ShellOutcome run = Run("--headless --trace " + Module());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::smatch match;
    EXPECT_TRUE(std::regex_search(run.out, match, std::regex("EVENT 256\n(.*\n)*EVENT 272\n(.*\n)*EVENT 304\n")))
        << run.out;
    EXPECT_TRUE(std::regex_search(run.out, std::regex("\nRESULT -?[0-9]+ .*\n$"))) << run.out;
    EXPECT_EQ(run.out.find("EVENT 288\nEVENT 256"), std::string::npos);
}

TEST_F(KwShellTest, WithoutAnInstallationTheShellSaysSoAndWhereItLooked) {
    const std::string missing = demo.Path() + "nowhere/registry.reg";
    const std::string garbled = demo.Path() + "garbled.reg";
    { std::ofstream(garbled) << "[HKEY_LOCAL_MACHINE\\Software\\KWT\\Baton]\nnot a registry line\n"; }
    struct Case {
        std::string registry;
        const char* says;
    };
    for (const Case& c : {Case{missing, "does not exist"}, Case{garbled, "cannot be parsed: line 2"}}) {
        ShellOutcome run =
            Run("KWT_REGISTRY=" + c.registry + " " + KWT_HOST_KWSHELL + " --headless " + Module(), false);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.err.find("no installation found"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.registry), std::string::npos) << "names where it looked: " << run.err;
        EXPECT_EQ(run.err.find("cannot connect"), std::string::npos) << run.err;
    }
}

// The company database may be a PostgreSQL server's (KWT_COMPANY_DB, a
// connection URI); one that cannot be reached ends the shell with the
// database's exit code, the URI named without its password.
TEST_F(KwShellTest, ACompanyDatabaseServerThatCannotBeReachedIsNamedWithoutItsPassword) {
    ShellOutcome run = Run("KWT_COMPANY_DB=postgresql://kw:SECRET@127.0.0.1:1/company " +
                               std::string(KWT_HOST_KWSHELL) + " --headless " + Module(),
                           false);
    EXPECT_EQ(run.exitCode, 4) << run.err;
    EXPECT_NE(run.err.find("cannot open the company database postgresql://kw@127.0.0.1:1/company"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("SECRET"), std::string::npos) << run.err;
}

TEST_F(KwShellTest, DumpWithTraceKeepsTheJsonAloneOnTheOutput) {
    ShellOutcome run = Run("--headless --trace --dump " + Module());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ASSERT_FALSE(run.out.empty());
    EXPECT_EQ(run.out.front(), '{') << run.out;
    EXPECT_EQ(run.out.find("EVENT"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("RESULT"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("EVENT 272"), std::string::npos) << "the trace goes to the error stream: " << run.err;
    EXPECT_NE(run.err.find("RESULT"), std::string::npos) << run.err;
}

TEST_F(KwShellTest, DumpShowsTheFormAndTheComponentsItOwns) {
    ShellOutcome run = Run("--headless --dump " + Module());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("{\"form\": {\"name\":\"frmKtxr58\""), std::string::npos) << run.out;
    std::vector<std::string> owned = {"btnOk", "btnCancel"};
    if (KWT_HOST_REAL_MODULE)
        owned.insert(owned.end(), {"pgOption", "tsOption1", "tsOption2", "lstCondition", "edPrintDate"});
    for (const std::string& name : owned)
        EXPECT_NE(run.out.find("{\"name\":\"" + name + "\",\"class\":"), std::string::npos) << name;
    EXPECT_NE(run.out.find("\"owner\":\"frmKtxr58\""), std::string::npos);
    EXPECT_NE(run.out.find("\"text\":\"取消\""), std::string::npos) << "texts decoded for the screen";
}

TEST_F(KwShellTest, ScreenshotsOfTheShownFormOnTheDesktopBackend) {
    if (!KWT_HOST_DESKTOP) GTEST_SKIP() << "this build has no desktop backend";
    ScopedEnv offscreen("QT_QPA_PLATFORM", "offscreen");
    const std::string folder = demo.Path() + "pictures";
    ShellOutcome run = Run("--trace --screenshot " + folder + " " + Module());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::smatch picture;
    ASSERT_TRUE(std::regex_search(run.out, picture, std::regex("SCREENSHOT (" + folder + "/frmKtxr58[^\n]*\\.png)")))
        << run.out;
    EXPECT_GT(ReadWholeFile(picture[1]).size(), 0u);
    EXPECT_NE(run.out.find("EVENT 304"), std::string::npos) << "the run ends by itself after the pictures";
}

}  // namespace
}  // namespace kw::testing
