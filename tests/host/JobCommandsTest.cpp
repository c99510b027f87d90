// kwshell's job commands on a demo installation: --jobs lists the user's
// own jobs, --open-report hands the newest report file of the last done run
// to the report viewer, --cancel-job cancels; a server that cannot be
// reached or refuses is said in words with a failing exit code.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "host/ShellRun.h"
#include "tests/appserver/JobRows.h"
#include "tests/appserver/ServerProcess.h"
#include "tests/host/HostTestSupport.h"

namespace kw::testing {
namespace {

namespace fs = std::filesystem;

// Keys of the fixture's jobs. The tests look them up in the shell's output and error text.
const char* const DoneJob = "20240115000001";
const char* const FailedJob = "20240115000002";
const char* const LiJob = "20240115000003";
const char* const WaitingJob = "20240115000004";
const char* const GoneJob = "20240115000005";

// ZHANGWEI's jobs: one done twice (its first run wrote one report, its
// second a PDF and a newer HTML page) and failed once since, one whose
// only run failed, one waiting, one done whose report is not on this
// computer; and a job of LIMEI's.
class JobCommandsTest : public ::testing::Test {
protected:
    // Writes three report files for the done job, then fills the company database. The second
    // run's PDF and HTML share a name stem, so only their write times, set below, decide which is
    // newest.
    void SetUp() override {
        ASSERT_TRUE(demo.Ready());
        const std::string folder = std::string("Server/Reports/") + DoneJob + "/";
        const std::string older = demo.Write(folder + "KTXR58_202401150001.pdf", "%PDF first");
        pdf = demo.Write(folder + "KTXR58_202401150002.pdf", "%PDF second");
        html = demo.Write(folder + "KTXR58_202401150002.html", "<html>second</html>");
        // The files are backdated three, two and one hour, which makes the HTML page newest and
        // the first run's PDF oldest.
        const auto now = fs::file_time_type::clock::now();
        fs::last_write_time(older, now - std::chrono::hours(3));
        fs::last_write_time(pdf, now - std::chrono::hours(2));
        fs::last_write_time(html, now - std::chrono::hours(1));

        auto db = OpenCompanyDb(database);
        InsertJob(*db, {.JobNo = DoneJob, .Status = "F"});
        // Runs 1 and 2 are done and run 3 failed last. The job therefore lists as failed, while
        // its last done run is run 2, whose newest file is the HTML page.
        InsertRun(*db, DoneJob, {.State = "D", .Ended = "2024-01-15 08:00:05.000", .Files = {older}});
        InsertRun(*db, DoneJob, {.RunNo = 2, .State = "D", .Ended = "2024-01-16 08:00:05.000", .Files = {pdf, html}});
        InsertRun(*db, DoneJob, {.RunNo = 3, .State = "F", .Ended = "2024-01-17 08:00:01.000", .Error = "磁盘已满"});
        InsertJob(*db, {.JobNo = FailedJob, .Status = "F"});
        InsertRun(*db, FailedJob, {.State = "F", .Ended = "2024-01-15 09:00:00.000", .Error = "no library"});
        InsertJob(*db, {.JobNo = LiJob, .User = "LIMEI"});
        InsertJob(*db, {.JobNo = WaitingJob});
        InsertRun(*db, WaitingJob, {.Planned = "2024-01-20 06:30:00.000"});
        // The only file of this done job is a path never written, which gives the
        // not-on-this-computer case.
        InsertJob(*db, {.JobNo = GoneJob, .Status = "D"});
        InsertRun(*db, GoneJob,
                  {.State = "D", .Ended = "2024-01-15 10:00:00.000", .Files = {demo.Path() + folder + "gone.pdf"}});
    }

    // kwshell with the arguments; environment settings go before it.
    ShellOutcome Shell(const std::string& arguments, const std::string& environment = "") {
        // The environment text is put before the command, so the shell receives it as variable
        // assignments. Error output goes to a file in the installation, which RunCommand then
        // reads.
        return RunCommand(environment + " " + KWT_HOST_KWSHELL + " " + arguments, demo.Path() + "stderr.txt");
    }

    // A kwappserver of the installation's database, its runner off, that
    // the client settings name.
    void UseSeparateServer() {
        // The server uses the same database file, so the rows inserted in SetUp are the ones it
        // reads. The assertion fails the test if the client settings were not the demo's.
        server = std::make_unique<TServerProcess>(database, demo.Path() + "server.log", NoJobRunner);
        ASSERT_TRUE(UseServerAt(demo, server->Port()));
    }

    std::string JobStatus(const std::string& jobNo) {
        return DbText(
            OpenCompanyDb(database)->Query("SELECT STATUS FROM JOBS WHERE JOBNO = ?", {jobNo}).rows.at(0).at(0));
    }

    // A viewer that records the file it is given and answers with code.
    std::string Viewer(int code) {
        // The script appends its first argument to viewed.txt and exits with the given code. The
        // returned text is an environment assignment for Shell to put before the command.
        const std::string viewer = demo.Write(
            "viewer.sh", "#!/bin/sh\necho \"$1\" >> '" + viewed() + "'\nexit " + std::to_string(code) + "\n");
        // owner_all includes execute permission; without it the shell could not run the script.
        fs::permissions(viewer, fs::perms::owner_all);
        return "KWT_REPORT_VIEWER='" + viewer + "'";
    }
    std::string viewed() const { return demo.Path() + "viewed.txt"; }

    DemoInstallation demo;
    // Built from demo.Path(). This works only because demo is declared first, since members are
    // initialised in declaration order.
    std::string database = demo.Path() + "Data/Company.db";
    std::unique_ptr<TServerProcess> server;
    std::string pdf;
    std::string html;
};

// In process, the user given with --user limits the list to that user's jobs. Against the separate
// server, the secret in the environment is used to log on.
TEST_F(JobCommandsTest, JobsListsTheUsersOwnJobsInProcessAndAtASeparateServer) {
    // The server object inside the shell is told the user.
    const ShellOutcome inProcess = Shell("--user LIMEI --jobs");
    EXPECT_EQ(inProcess.exitCode, 0) << inProcess.err;
    EXPECT_NE(inProcess.out.find(LiJob), std::string::npos) << inProcess.out;
    EXPECT_EQ(inProcess.out.find(DoneJob), std::string::npos) << inProcess.out;

    UseSeparateServer();
    const ShellOutcome run = Shell("--user ZHANGWEI --jobs", "KWT_SECRET=zhangwei-demo");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // rfind from position 0 matches only at the very start, so the header must be the first line.
    EXPECT_EQ(run.out.rfind("JOB             PROGRAM  KIND      STATUS   NEXT RUN", 0), 0u) << run.out;
    for (const std::string& shown :
         {std::string(GoneJob) + "  KTXR58   R queued  done     -                    done 2024-01-15 10:00:00    "
                                 "gone.pdf\n",
          std::string(WaitingJob) + "  KTXR58   R queued  waiting  2024-01-20 06:30:00  -",
          std::string(FailedJob) + "  KTXR58   R queued  failed   -                    failed 2024-01-15 09:00:00  "
                                   "error: no library\n",
          std::string(DoneJob) + "  KTXR58   R queued  failed   -                    failed 2024-01-17 08:00:01  "
                                 "error: 磁盘已满\n"})
        EXPECT_NE(run.out.find(shown), std::string::npos) << shown << "\n" << run.out;
    EXPECT_LT(run.out.find(GoneJob), run.out.find(DoneJob)) << "newest first";
    EXPECT_EQ(run.out.find(LiJob), std::string::npos) << "LIMEI's job";
}

TEST_F(JobCommandsTest, OpenReportHandsTheNewestFileOfTheLastDoneRunToTheViewer) {
    // Exit code 0 counts as opened, and the viewer receives only the HTML path.
    const ShellOutcome run = Shell(std::string("--user ZHANGWEI --open-report ") + DoneJob, Viewer(0));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadWholeFile(viewed()), html + "\n");
    EXPECT_NE(run.out.find("opened " + html), std::string::npos) << run.out;

    struct Case {
        const char* jobNo;
        int viewerCode;
        const char* says;
    };
    // Every case expects ShellNoReport and its phrase in the error text. Only the failing-viewer
    // case reaches the viewer, so only then does viewed.txt hold the HTML path.
    const Case cases[] = {
        {FailedJob, 0, "job 20240115000002 has no done run, so there is no report to open"},
        {WaitingJob, 0, "job 20240115000004 has no done run"},
        {GoneJob, 0, "the report files of job 20240115000005 run 1 are not on this computer"},
        {DoneJob, 3, "the report viewer did not open "},
    };
    for (const Case& c : cases) {
        // Clears the previous case's record. The expected empty text for cases that never reach
        // the viewer relies on it.
        fs::remove(viewed());
        const ShellOutcome refused = Shell(std::string("--open-report ") + c.jobNo, Viewer(c.viewerCode));
        EXPECT_EQ(refused.exitCode, ShellNoReport) << c.jobNo;
        EXPECT_NE(refused.err.find(c.says), std::string::npos) << c.jobNo << ": " << refused.err;
        EXPECT_EQ(ReadWholeFile(viewed()), c.viewerCode ? html + "\n" : "") << c.jobNo;
    }
}

// A waiting job cancelled in process turns to C. The ended job keeps D, and the shell exits with
// ShellServerError, naming the job's state.
TEST_F(JobCommandsTest, CancelJobCancelsAWaitingJobAndSaysWhyAnEndedOneIsNot) {
    const ShellOutcome cancelled = Shell(std::string("--cancel-job ") + WaitingJob);
    EXPECT_EQ(cancelled.exitCode, 0) << cancelled.err;
    EXPECT_EQ(cancelled.out, std::string("job ") + WaitingJob + " cancelled\n");
    EXPECT_EQ(JobStatus(WaitingJob), "C");

    const ShellOutcome ended = Shell(std::string("--cancel-job ") + GoneJob);
    EXPECT_EQ(ended.exitCode, ShellServerError);
    EXPECT_NE(ended.err.find("cannot cancel job 20240115000005: the job 20240115000005 has ended (done)"),
              std::string::npos)
        << ended.err;
    EXPECT_EQ(JobStatus(GoneJob), "D");
}

TEST_F(JobCommandsTest, AServerThatCannotBeReachedOrRefusesIsSaidWithAFailingExit) {
    UseSeparateServer();
    struct Case {
        const char* label;
        std::string arguments;
        const char* secret;
        const char* says;
    };
    // Each case is refused by the separate server. The first two target the other user's job,
    // which must stay waiting.
    const Case cases[] = {
        {"another user's job", std::string("--user ZHANGWEI --cancel-job ") + LiJob, "zhangwei-demo",
         "this connection acts for ZHANGWEI, who may not act for other users"},
        {"another user's runs", std::string("--user ZHANGWEI --open-report ") + LiJob, "zhangwei-demo",
         "this connection acts for ZHANGWEI, who may not act for other users"},
        {"a job that does not exist", "--user ZHANGWEI --open-report 20240115999999", "zhangwei-demo",
         "there is no job 20240115999999"},
        {"a wrong secret", "--user ZHANGWEI --jobs", "not-the-secret",
         "refused the logon: the user name or the secret is not right"},
    };
    for (const Case& c : cases) {
        const ShellOutcome run = Shell(c.arguments, std::string("KWT_SECRET=") + c.secret);
        EXPECT_EQ(run.exitCode, ShellServerError) << c.label;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.label << ": " << run.err;
        // Checked in every case, although only the last case uses that secret.
        EXPECT_EQ(run.err.find("not-the-secret"), std::string::npos) << "the secret is never printed";
    }
    EXPECT_EQ(JobStatus(LiJob), "W");

    // Once the server stops, the same list command cannot connect, and the shell names the host it
    // tried.
    EXPECT_EQ(server->Stop(), 0);
    const ShellOutcome gone = Shell("--user ZHANGWEI --jobs", "KWT_SECRET=zhangwei-demo");
    EXPECT_EQ(gone.exitCode, ShellServerError);
    EXPECT_NE(gone.err.find("kwshell: cannot reach the application server localhost:"), std::string::npos) << gone.err;
}

}  // namespace
}  // namespace kw::testing
