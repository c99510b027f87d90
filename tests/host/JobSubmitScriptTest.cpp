// A job submitted from a scripted run of the shell reaches a kwappserver
// started on its own, as a company's server would be, and is stored there
// with the header the form gave it.
#include <gtest/gtest.h>

#include "appserver/CompanyDb.h"
#include "host/ShellRun.h"
#include "platform/data/RpcCodec.h"
#include "tests/appserver/ServerProcess.h"
#include "tests/web/WebProcess.h"
#include "tests/host/HostTestSupport.h"

namespace kw::testing {
namespace {

// The parent items every KTXR58 job needs.
const std::string ParentItems = "focus sp01.BeginEdit\ntype A001\nfocus sp01.EndEdit\ntype A099\n";

TEST(JobSubmitScriptTest, AQueuedJobIsStoredByASeparateServerWithItsHeader) {
    if (!KWT_HOST_REAL_MODULE) GTEST_SKIP() << "the submission belongs to the module's form";
    DemoInstallation demo;
    ASSERT_TRUE(demo.Ready());
    // The server keeps a database of its own, so a job found there came over
    // the connection, not through a server object inside the shell.
    const std::string database = demo.Path() + "Server/Company.db";
    TServerProcess server(database, demo.Path() + "server.log");
    ASSERT_TRUE(UseServerAt(demo, server.Port()));

    const std::string script =
        demo.Write("submit.script", ParentItems + "answer OK\nexpect-message I;000004\nclick btnOk\n");
    // The test server gives DS this secret; the shell logs on with it.
    const std::string secret = demo.Write("secret.txt", "ds-test-secret\n");
    const std::string shell = std::string(KWT_HOST_KWSHELL) + " --trace --module " + KWT_HOST_SCHEMES_MODULE;
    const ShellOutcome run =
        RunCommand(shell + " --secret-file " + secret + " --script " + script, demo.Path() + "stderr.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const size_t result = run.out.find("RESULT 1 ");
    ASSERT_NE(result, std::string::npos) << "out: " << run.out << "\nerr: " << run.err;
    const std::string jobNo = run.out.substr(result + 9, run.out.find('\n', result) - result - 9);

    auto db = OpenCompanyDb(database);
    const DbRows jobs = db->Query("SELECT JOBNO, PROGRAMME, USERID, COMPANY, PROGKIND, RUNMODE FROM JOBS");
    ASSERT_EQ(jobs.rows.size(), 1u);
    EXPECT_EQ(DbText(jobs.rows[0][0]), jobNo);
    EXPECT_EQ(DbText(jobs.rows[0][1]), "KTXR58");
    EXPECT_EQ(DbText(jobs.rows[0][2]), "DS");
    EXPECT_EQ(DbText(jobs.rows[0][3]), "DEMO");
    EXPECT_EQ(DbText(jobs.rows[0][4]), "R");
    EXPECT_EQ(std::get<int64_t>(jobs.rows[0][5]), 0) << "queued";

    // A wrong secret is said once, in words (a second box, the connection
    // failure E;000006, would find no answer and fail the run).
    const std::string wrong = demo.Write("wrong.txt", "not-the-secret\n");
    const std::string refused = demo.Write("refused.script", "answer OK\n");
    const ShellOutcome denied =
        RunCommand(shell + " --secret-file " + wrong + " --script " + refused, demo.Path() + "stderr.txt");
    EXPECT_NE(denied.exitCode, static_cast<int>(ShellScriptFailed)) << denied.out << denied.err;
    EXPECT_NE(denied.err.find("did not initialise"), std::string::npos) << denied.err;
    EXPECT_EQ(denied.err.find("not-the-secret"), std::string::npos) << "the secret is never printed";
    EXPECT_EQ(server.Stop(), 0);
}

// Decoded job parameter arrays of the jobs a database holds.
std::vector<Variant> StoredJobs(const std::string& database) {
    std::vector<Variant> jobs;
    auto db = OpenCompanyDb(database);
    for (const DbRow& row : db->Query("SELECT PARAMS FROM JOBS ORDER BY JOBNO").rows) {
        const DbValue& stored = row[0];
        jobs.push_back(
            DecodeVariant(std::holds_alternative<DbBlob>(stored) ? std::get<DbBlob>(stored).bytes : DbText(stored)));
    }
    return jobs;
}

// A monthly periodic job set up on the periodic page as a person would: it
// is stored with its schedule and date rules.
TEST(JobSubmitScriptTest, AMonthlyPeriodicJobCarriesItsScheduleAndRules) {
    if (!KWT_HOST_REAL_MODULE) GTEST_SKIP() << "the periodic page belongs to the module's form";
    DemoInstallation demo;
    ASSERT_TRUE(demo.Ready());
    const std::string script =
        demo.Write("periodic.script", ParentItems +
                                          "click btnPeriod\nclick rdoEveryMonth\nfocus sePeriodHour\n"
                                          "answer OK\nexpect-message I;000004\nclick btnOk\n");
    const ShellOutcome run = RunCommand(
        std::string(KWT_HOST_KWSHELL) + " --trace --module " + KWT_HOST_SCHEMES_MODULE + " --script " + script,
        demo.Path() + "stderr.txt");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::vector<Variant> jobs = StoredJobs(demo.Path() + "Data/Company.db");
    ASSERT_EQ(jobs.size(), 1u);
    const Variant& job = jobs[0];
    ASSERT_EQ(job.high(), 4);
    EXPECT_EQ(Utf8(job[0][9]), "r") << "a periodic job's kind is in lower case";
    EXPECT_EQ(job[0][10].toInt(), 2);
    EXPECT_EQ(Utf8(job[3][0]), "Y");
    EXPECT_EQ(Utf8(job[3][1]), "00:00");
    EXPECT_EQ(job[3][2][0].toInt(), 2) << "monthly";
    EXPECT_EQ(job[3][2][1][0].toInt(), 0) << "on a day of the month";
    EXPECT_EQ(job[3][3][1].toInt(), 0) << "no end";
    ASSERT_EQ(job[4][0].toInt(), 3) << "a rule for each date condition: sp02, sp03, me05";
    const std::string separator(1, '\x03');
    EXPECT_TRUE(Utf8(job[4][1]).starts_with("0" + separator + "sp02" + separator));
    EXPECT_TRUE(Utf8(job[4][1]).ends_with(separator + "D" + separator + "2"));
    EXPECT_TRUE(Utf8(job[4][3]).starts_with("1" + separator + "me05" + separator));
    EXPECT_TRUE(Utf8(job[4][3]).ends_with(separator + "D" + separator + "5"));
}

// The recipients dialog worked as a person would: the notify box ticked,
// its button opens the dialog, F2 on the recipient asks the running portal
// for its users, the third is chosen, and the job carries that recipient.
TEST(JobSubmitScriptTest, APortalUserChosenInTheRecipientsDialogTravelsWithTheJob) {
    if (!KWT_HOST_REAL_MODULE) GTEST_SKIP() << "the recipients dialog belongs to the module's form";
    DemoInstallation demo;
    ASSERT_TRUE(demo.Ready());
    TWebProcess portal;
    const std::string database = demo.Path() + "Data/Company.db";
    {
        auto db = OpenCompanyDb(database);
        db->Execute("UPDATE KWTINTMA SET MA003 = 'Y' WHERE MA001 = 'StartupPortal'", {});
        db->Execute("UPDATE KWTINTMA SET MA003 = ? WHERE MA001 = 'Portal WS'", {portal.PortalAddress()});
    }
    const std::string script = demo.Write("notify.script", ParentItems +
                                                               "page tsOption2\nclick chkNotify\nclick btnNotify\n"
                                                               "focus grReceive\nkey F2\n"
                                                               "focus grUser\nkey Down\nkey Down\nclick BitBtn1\n"
                                                               "click BitBtn1\n"
                                                               "answer OK\nexpect-message I;000004\nclick btnOk\n");
    const ShellOutcome run = RunCommand(
        std::string(KWT_HOST_KWSHELL) + " --trace --module " + KWT_HOST_SCHEMES_MODULE + " --script " + script,
        demo.Path() + "stderr.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const std::vector<Variant> jobs = StoredJobs(database);
    ASSERT_EQ(jobs.size(), 1u);
    const std::string recipients = Utf8(jobs[0][0][12]);
    EXPECT_NE(recipients.find("<R1 ID=\"wangfang\" Name=\"王芳\" Type=\"5\" Msg=\"YNN\"/>"), std::string::npos)
        << recipients;
}

}  // namespace
}  // namespace kw::testing
