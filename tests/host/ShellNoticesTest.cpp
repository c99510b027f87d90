// The notices of finished job runs that kwshell shows as it starts: printed
// once by a headless run (beside the dump, not in it), in an information
// box on the desktop, and only logged when the server cannot be reached.
#include <gtest/gtest.h>

#include <sstream>

#include "host/ShellNotices.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/appserver/JobRows.h"
#include "tests/host/HostTestSupport.h"

namespace kw::testing {
namespace {

// These are the exact lines a headless run prints for DS's two notices; the desktop test drops
// their first 7 characters ("NOTICE " with its blank) to get the text of the box.
const std::string Done = "NOTICE 2024-01-15 08:01:02  20240115000001  报表 20240115000001 已完成";
const std::string Failed = "NOTICE 2024-01-15 08:01:02  20240115000002  报表 20240115000002 未能完成: 报表库无法载入";

class ShellNoticesTest : public ::testing::Test {
protected:
    // Each test starts with three notices: two for DS, one finished ("I") and one failed ("E")
    // with its reason, and one for ZHANGWEI, which runs as DS must not show.
    void SetUp() override {
        ASSERT_TRUE(demo.Ready());
        auto db = OpenCompanyDb(demo.Path() + "Data/Company.db");
        InsertNotice(*db, "DS", "20240115000001", "I");
        InsertNotice(*db, "DS", "20240115000002", "E", "报表库无法载入");
        InsertNotice(*db, "ZHANGWEI", "20240115000003", "I");
    }

    // Every run is headless against the fake module; the given arguments come after the module,
    // and the run's standard error is gathered through stderr.txt in the installation.
    ShellOutcome Run(const std::string& arguments) {
        return RunCommand(
            std::string(KWT_HOST_KWSHELL) + " --headless --module " + KWT_HOST_FAKE_MODULE + " " + arguments,
            demo.Path() + "stderr.txt");
    }

    DemoInstallation demo;
};

TEST_F(ShellNoticesTest, AHeadlessRunPrintsTheUsersUnreadNoticesOnce) {
    const ShellOutcome first = Run("--trace");
    EXPECT_EQ(first.exitCode, 0) << first.err;
    // A position of 0 means both notices open the output, Done before Failed, ahead of anything
    // the trace prints.
    EXPECT_EQ(first.out.find(Done + "\n" + Failed + "\n"), 0u) << "before the form's events:\n" << first.out;
    EXPECT_EQ(first.out.find("20240115000003"), std::string::npos) << "another user's notice";
    // The second run shows no NOTICE line, so the first run must leave DS's notices read.
    const ShellOutcome second = Run("--trace");
    EXPECT_EQ(second.out.find("NOTICE"), std::string::npos) << second.out;
    const ShellOutcome other = Run("--user ZHANGWEI --dump");
    // With --dump the output must begin with the dump's '{', so ZHANGWEI's notice is looked for on
    // standard error instead.
    EXPECT_EQ(other.out.front(), '{') << "the dump stays alone on the output";
    EXPECT_NE(other.err.find("NOTICE 2024-01-15 08:01:02  20240115000003"), std::string::npos) << other.err;
}

TEST_F(ShellNoticesTest, AServerThatCannotBeReachedIsOnlyLogged) {
    // Points the installation at a server the run cannot reach, which the logged line below
    // expects.
    ASSERT_TRUE(UseServerAt(demo, 1));
    const ShellOutcome run = Run("");
    EXPECT_EQ(run.out.find("NOTICE"), std::string::npos) << run.out;
    EXPECT_NE(ShellAlertLog(demo).find("the notices of DS cannot be read: cannot reach the application server"),
              std::string::npos)
        << ShellAlertLog(demo);
}

TEST_F(ShellNoticesTest, OnTheDesktopTheyComeInAnInformationBox) {
    // Earlier boxes are cleared so that the size check counts only this call's box, and OK is
    // queued as the reply to it.
    Headless().ClearShown();
    Headless().Answer(mrOk);
    std::ostringstream out;
    ShowUnreadNotices("DS", true, out);
    ASSERT_EQ(Headless().Shown().size(), 1u);
    const TShownModal& box = Headless().Shown()[0];
    EXPECT_EQ(box.Caption, "Information");
    EXPECT_EQ(box.Text, Done.substr(7) + "\n" + Failed.substr(7));
    // On the desktop nothing goes to the stream; the notices reach only the box.
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace kw::testing
