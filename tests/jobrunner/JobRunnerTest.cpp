// The job runner of kwappserver: every kind of job runs, each run once, with
// its report written and its outcome recorded; faults fail their run and
// the runner goes on.
#include <signal.h>

#include <map>
#include <set>

#include "tests/os/ChildProcess.h"

#include "tests/jobrunner/RunnerFixture.h"

namespace kw::testing {
namespace {

using JobRunner = RunnerFixture;

TEST_F(JobRunner, QueuedAtOnceAndTimedJobsEachRunOnceAndWriteTheirReport) {
    auto server = StartServer();
    // Now() counts in days, so 2.0 / 86400 of a day is two seconds from now; the timed case is
    // planned that far ahead.
    const double inTwoSeconds = Now() + 2.0 / 86400;
    struct Case {
        const char* label;
        int runMode;
        double start;
        std::string jobNo;
    } cases[] = {{"queued", 0, 0, ""}, {"at once", 1, 0, ""}, {"at a given time", 2, inTwoSeconds, ""}};
    // All three jobs are submitted before any is waited on, so they sit in the queue together; the
    // loop takes each case by reference to fill in its job number.
    for (Case& c : cases) c.jobNo = Submit(TestJob("ok", c.runMode, c.start));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(WaitFor([&] { return Ended(c.jobNo); })) << server->Log();
        EXPECT_EQ(JobStatus(c.jobNo), "D");
        const std::vector<TRun> runs = Runs(c.jobNo);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].State, "D") << runs[0].Error;
        // For a job number such as "20000101000001", the expected file is ReportFolder(jobNo) +
        // "/KWTEST_200001010001.txt": the prefix, the first eight characters of the number, then
        // "0001".
        const std::string report = ReportFolder(c.jobNo) + "/KWTEST_" + c.jobNo.substr(0, 8) + "0001.txt";
        EXPECT_EQ(runs[0].Files, report);
        // The report's first line is the run's count from 1 (it becomes k + 1 in the daily test),
        // then the behaviour, then the date condition as TestJob stored it.
        EXPECT_EQ(ReadFile(report), "1\nok\n20200101\n");
        if (c.runMode == 2) {
            // Only the timed case has a planned moment worth checking; its run may not begin
            // before it.
            EXPECT_GE(runs[0].Started, runs[0].Planned);
        }
    }
    // The timed job waited for its moment; the others did not.
    EXPECT_GE(Runs(cases[2].jobNo)[0].Started, Runs(cases[1].jobNo)[0].Started);
    // Each of the three runs adds one entry for its job to runs.log, of the job number plus three
    // characters; with 14-character numbers that is 3 * 17 = 51 bytes in all.
    EXPECT_EQ(ReadFile(File("runs.log")).size(), 3 * (cases[0].jobNo.size() + 3));
}

TEST_F(JobRunner, ADailyJobRunsItsSlotsWithMovedDatesUntilItsRangeEnds) {
    // A day passes every two seconds.
    auto server = StartServer({"--clock-speed", "43200"});
    // today is the day of the first slot itself, not of a later Now(), so the expected moved dates
    // stay right even if the clock crosses midnight during setup.
    const double first = AMinuteAgo(), today = DayOf(first);
    struct Case {
        const char* label;
        Variant range;
        std::vector<std::string> movedDates;
    } cases[] = {
        {"after 3 runs", Variant::ArrayOf({W(""), Variant(1), W("3")}),
         {DayText(today - 1), DayText(today), DayText(today + 1)}},
        {"until tomorrow", Variant::ArrayOf({W(""), Variant(2), W(DayText(today + 1))}),
         {DayText(today - 1), DayText(today)}},
    };
    std::vector<std::string> jobs;
    // DailyJob puts the first day into entry 0 of each range, so the cases give only the kind and
    // its count or end day.
    for (const Case& c : cases) jobs.push_back(Submit(DailyJobFrom("ok", first, c.range)));
    for (size_t i = 0; i < jobs.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(WaitFor([&] { return Ended(jobs[i]); })) << server->Log();
        const std::vector<TRun> runs = Runs(jobs[i]);
        // With kind 1 and "3" there are three runs. With kind 2 ending tomorrow there are two: the
        // slots of today and tomorrow, whose moved dates are the days before them.
        ASSERT_EQ(runs.size(), c.movedDates.size());
        for (size_t k = 0; k < runs.size(); ++k) {
            EXPECT_EQ(runs[k].State, "D") << runs[k].Error;
            // Slots are numbered from 0 in the order they come.
            EXPECT_EQ(runs[k].Slot, static_cast<int>(k));
            EXPECT_EQ(ReadFile(runs[k].Files),
                      std::to_string(k + 1) + "\nok\n" + c.movedDates[k] + "\n");
        }
    }
}

TEST_F(JobRunner, FaultsFailTheirRunWithTheReasonAndTheRunnerGoesOn) {
    // The settings are written before the server starts, so the one-second limit applies to the
    // hanging job.
    Settings("RunTimeLimit=1\n");
    auto server = StartServer();
    struct Case {
        const char* label;
        Variant params;
        const char* reason;
        std::string jobNo;
    } cases[] = {
        {"an error text", TestJob("fail", 1), "KWTESTS: asked to fail", ""},
        {"an exception", TestJob("raise", 1), "asked to raise", ""},
        // By signal 11; under a sanitizer, which catches the signal, by exit code.
        {"a crash", TestJob("crash", 1), "the run's process ended", ""},
        {"a run past its limit", TestJob("hang", 1), "longer than its limit of 1 s", ""},
        {"no library", TestJob("ok", 1, 0, "", "NOLIB"), "NOLIBS.so is in none of the server's work folders", ""},
        {"a program code that is a path", TestJob("ok", 1, 0, "", "../KWTEST"), "does not name a program", ""},
    };
    for (Case& c : cases) c.jobNo = Submit(c.params);
    // A job whose stored parameters are damaged.
    const std::string damaged = "20000101000001";
    // The row is written straight into JOBS, past TJobStore, so that its PARAMS blob holds bytes
    // that do not read back as job parameters.
    Db()->Execute("INSERT INTO JOBS (JOBNO, SUBMITTED, ORIGIN, PARAMS) VALUES (?, '2000-01-01 00:00:00.000', 'Q', ?)",
                  {damaged, DbBlob{"\xc1\x00garbage"}});
    // Submitted after the faulty jobs and the damaged row, so that its success shows the runner
    // carried on past all of them.
    const std::string after = Submit(TestJob("ok", 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(WaitFor([&] { return Ended(c.jobNo); })) << server->Log();
        EXPECT_EQ(JobStatus(c.jobNo), "F");
        const std::vector<TRun> runs = Runs(c.jobNo);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].State, "F");
        // The reason is looked for as a substring, since the full error text may carry more around
        // it.
        EXPECT_NE(runs[0].Error.find(c.reason), std::string::npos) << runs[0].Error;
    }
    ASSERT_TRUE(WaitFor([&] { return Ended(damaged); }));
    // at(0) throws if the damaged job has no run row, rather than reading past an empty vector.
    EXPECT_NE(Runs(damaged).at(0).Error.find("damaged"), std::string::npos) << Runs(damaged).at(0).Error;
    ASSERT_TRUE(WaitFor([&] { return Ended(after); }));
    EXPECT_EQ(JobStatus(after), "D") << Runs(after).at(0).Error;
}

}  // namespace
}  // namespace kw::testing

namespace kw::testing {
namespace {

using JobRunnerRecovery = RunnerFixture;

TEST_F(JobRunnerRecovery, AServerKilledDuringARunLeavesItFailedAndThePeriodicJobGoesOn) {
    auto server = StartServer({"--clock-speed", "43200"});
    const std::string jobNo = Submit(DailyJobFrom("slow", AMinuteAgo(), Variant::ArrayOf({W(""), Variant(1), W("3")})));
    // The wait is for state "R", so the kill below lands while the first run is still going.
    ASSERT_TRUE(WaitFor([&] { return !Runs(jobNo).empty() && Runs(jobNo)[0].State == "R"; })) << server->Log();
    server->Kill();
    // The new server gets the same clock speed, so the two remaining slots come within seconds.
    server = StartServer({"--clock-speed", "43200"});
    ASSERT_TRUE(WaitFor([&] { return Ended(jobNo); })) << server->Log();
    const std::vector<TRun> runs = Runs(jobNo);
    // The range counts three runs, and the run failed by the kill is one of them.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].State, "F");
    EXPECT_EQ(runs[0].Error, "server stopped during the run");
    EXPECT_EQ(runs[1].State, "D") << runs[1].Error;
    EXPECT_EQ(runs[2].State, "D") << runs[2].Error;
    EXPECT_EQ(JobStatus(jobNo), "D");
}

TEST_F(JobRunnerRecovery, AStoppedServerLetsItsRunEndWithinTheGrace) {
    struct Case {
        const char* label;
        const char* grace;
        const char* state;
    } cases[] = {{"within the grace", "10", "D"}, {"without grace", "0", "F"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts its own server, since the one before was stopped.
        auto server = StartServer({"--stop-grace", c.grace});
        const std::string jobNo = Submit(TestJob("slow", 1));
        ASSERT_TRUE(WaitFor([&] { return !Runs(jobNo).empty() && Runs(jobNo)[0].State == "R"; })) << server->Log();
        EXPECT_EQ(server->Stop(), 0);
        // With a grace of "10" the slow run ends as done; with "0" the stop leaves it failed.
        EXPECT_EQ(Runs(jobNo).at(0).State, c.state) << Runs(jobNo).at(0).Error;
    }
}

TEST_F(JobRunnerRecovery, RunsMissedWhileTheServerWasDownRunOnceOnStart) {
    // Truncating Now() gives today's midnight, where daily slots at "00:00" fall.
    const double today = static_cast<double>(static_cast<int64_t>(Now()));
    // Planned daily from five days ago: six slots have come, one run is made.
    const std::string jobNo = Submit(DailyJob("ok", DayText(today - 5), Variant::ArrayOf({W(""), Variant(0)})));
    auto server = StartServer();
    ASSERT_TRUE(WaitFor([&] { return Runs(jobNo).size() == 2; })) << server->Log();
    const std::vector<TRun> runs = Runs(jobNo);
    EXPECT_EQ(runs[0].State, "D") << runs[0].Error;
    EXPECT_EQ(runs[0].Slot, 5);
    EXPECT_EQ(ReadFile(runs[0].Files), "1\nok\n" + DayText(today - 1) + "\n");
    EXPECT_EQ(runs[1].State, "W");
    EXPECT_EQ(runs[1].Slot, 6);
    // The waiting slot 6 is planned for tomorrow; only the date part of its text is compared.
    EXPECT_EQ(runs[1].Planned.substr(0, 10), FormatDateTime("yyyy-mm-dd", today + 1));
    EXPECT_NE(server->Log().find("5 planned runs were missed"), std::string::npos) << server->Log();
}

TEST_F(JobRunnerRecovery, ACancelledPeriodicJobStopsAtOnce) {
    auto server = StartServer({"--clock-speed", "43200"});
    const std::string jobNo = Submit(DailyJobFrom("ok", AMinuteAgo(), Variant::ArrayOf({W(""), Variant(0)})));
    // Two rows mean the first run is done and the second is waiting when the job is cancelled.
    ASSERT_TRUE(WaitFor([&] { return Runs(jobNo).size() == 2; })) << server->Log();
    auto db = Db();
    ASSERT_TRUE(TJobRuns(*db, "test").Cancel(jobNo));
    // A second cancel of the same job answers false.
    EXPECT_FALSE(TJobRuns(*db, "test").Cancel(jobNo));
    // Two days pass on the server's clock.
    std::this_thread::sleep_for(std::chrono::seconds(4));
    const std::vector<TRun> runs = Runs(jobNo);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].State, "D");
    EXPECT_EQ(runs[1].State, "C");
    EXPECT_EQ(JobStatus(jobNo), "C");
}

TEST_F(JobRunnerRecovery, EveryRunIsTakenOnceByTheWorkersOfTwoServers) {
    auto first = StartServer({"--workers", "4"});
    auto second = StartServer({"--workers", "4"});
    std::vector<std::string> jobs;
    // Runs of 50 ms: one server alone would need seconds for them all, so
    // both take runs even when one of them starts late on a busy machine.
    for (int i = 0; i < 200; ++i) jobs.push_back(Submit(TestJob("brief", i % 2)));
    ASSERT_TRUE(WaitFor([&] {
        return DbInt(Db()->Query("SELECT COUNT(*) FROM JOBS WHERE STATUS IN ('D', 'F')").rows[0][0]) == 200;
    }, std::chrono::seconds(120))) << first->Log();
    EXPECT_EQ(DbInt(Db()->Query("SELECT COUNT(*) FROM JOBRUNS WHERE STATE = 'D'").rows[0][0]), 200);
    // Together with the count above, exactly 200 runs, all done, means no job gained a second run
    // row.
    EXPECT_EQ(DbInt(Db()->Query("SELECT COUNT(*) FROM JOBRUNS").rows[0][0]), 200);
    // The library saw each job once.
    std::map<std::string, int> seen;
    std::istringstream log(ReadFile(File("runs.log")));
    // Each runs.log entry is read as a job token and a run token; only the job is counted.
    for (std::string job, run; log >> job >> run;) ++seen[job];
    EXPECT_EQ(seen.size(), 200u);
    for (const auto& [job, count] : seen) EXPECT_EQ(count, 1) << job;
    // Both servers took runs.
    EXPECT_EQ(DbInt(Db()->Query("SELECT COUNT(DISTINCT OWNER) FROM JOBRUNS").rows[0][0]), 2);
}

using JobRunnerNotices = RunnerFixture;

TEST_F(JobRunnerNotices, RecipientsAreToldByMessageAndMail) {
    const std::string mailbox = File("mailbox.txt");
    const std::string sendmail = File("sendmail.sh");
    // The fake mail program appends its arguments and then the mail on its standard input to the
    // mailbox file.
    std::ofstream(sendmail) << "#!/bin/sh\necho \"args: $*\" >> " << mailbox << "\ncat >> " << mailbox << "\n";
    // owner_all gives the owner execute rights, so the server can start the script.
    std::filesystem::permissions(sendmail, std::filesystem::perms::owner_all);
    Settings("Sendmail=" + sendmail + "\n");
    auto server = StartServer();
    // The third Msg flag, Y for both recipients, is met by a mail each. The first flag, Y only for
    // ZHANGWEI, by a user notice. The second, Y only for LIMEI, by a short message, which here
    // only reaches the log.
    const std::string recipients =
        "<?xml version=\"1.0\" encoding=\"GB2312\"?><Root><R1 ID=\"ZHANGWEI\" Name=\"张伟\" Type=\"5\" Msg=\"YNY\"/>"
        "<R2 ID=\"LIMEI\" Name=\"李梅\" Mail=\"limei@example.com\" Type=\"5\" Msg=\"NYY\"/></Root>";
    const std::string done = Submit(TestJob("ok", 1, 0, recipients));
    const std::string failed = Submit(TestJob("fail", 1, 0, recipients));
    ASSERT_TRUE(WaitFor([&] { return Ended(done) && Ended(failed); })) << server->Log();
    // Each job's two mails, sent one after the other by the run's thread after
    // its end was handed in, and LIMEI's short message logged before hers.
    auto mails = [&] {
        const std::string text = ReadFile(mailbox);
        int count = 0;
        // Each mail carries one "X-KWT-Job: " header, so counting them counts mails; the search
        // goes on one character past each match.
        for (size_t at = text.find("X-KWT-Job: "); at != std::string::npos; at = text.find("X-KWT-Job: ", at + 1))
            ++count;
        return count;
    };
    // Two jobs times two recipients give four mails.
    ASSERT_TRUE(WaitFor([&] { return mails() == 4; })) << server->Log() << ReadFile(mailbox);

    const DbRows notices = Db()->Query(
        "SELECT USERID, JOBNO, MSG_TYPE, MSG_ID, DETAIL FROM USERNOTICES ORDER BY JOBNO", {});
    ASSERT_EQ(notices.rows.size(), 2u);  // LIMEI asked for no message
    EXPECT_EQ(DbText(notices.rows[0][0]), "ZHANGWEI");
    // Type and id are joined: "I" + "000101" for the done job, "E" + "000101" for the failed one.
    EXPECT_EQ(DbText(notices.rows[0][2]) + DbText(notices.rows[0][3]), "I000101");
    EXPECT_EQ(DbText(notices.rows[1][2]) + DbText(notices.rows[1][3]), "E000101");
    EXPECT_EQ(DbText(notices.rows[1][4]), "KWTESTS: asked to fail");
    auto db = Db();
    EXPECT_EQ(NoticeText(*db, "ZHANGWEI", "I", "000101", done, ""), "报表 " + done + " 已完成");

    const std::string mail = ReadFile(mailbox);
    // ZHANGWEI's address comes from the users table, LIMEI's from the list.
    const std::string zhangweiMail = DbText(db->Query("SELECT MA004 FROM KWTMA WHERE MA001 = 'ZHANGWEI'").rows[0][0]);
    // The script logged its arguments, so each recipient's address is seen after "-i --".
    EXPECT_NE(mail.find("args: -i -- " + zhangweiMail), std::string::npos) << mail;
    EXPECT_NE(mail.find("args: -i -- limei@example.com"), std::string::npos) << mail;
    EXPECT_NE(mail.find("X-KWT-Job: " + done), std::string::npos) << mail;
    EXPECT_NE(mail.find("KWTESTS: asked to fail"), std::string::npos) << mail;
    EXPECT_NE(server->Log().find("no short-message service is configured"), std::string::npos);
}

// Only the constructor's default settings are written here, so no Sendmail line is present.
TEST_F(JobRunnerNotices, WithoutAMailProgramTheRunIsDoneAndTheMailLogged) {
    auto server = StartServer();
    const std::string jobNo = Submit(TestJob(
        "ok", 1, 0, "<?xml version=\"1.0\"?><Root><R1 ID=\"ZHANGWEI\" Mail=\"zw@example.com\" Msg=\"NNY\"/></Root>"));
    ASSERT_TRUE(WaitFor([&] { return Ended(jobNo); })) << server->Log();
    EXPECT_EQ(JobStatus(jobNo), "D");
    // The mail is handled after the run's end, so the log line is waited for, not just checked
    // once.
    ASSERT_TRUE(WaitFor([&] { return server->Log().find("no mail program is configured") != std::string::npos; }))
        << server->Log();
}

TEST_F(JobRunnerNotices, AnEarlierReleasesAlarmNumberNamesNoRecipients) {
    auto server = StartServer();
    // Header entry 12 of the earlier release: 2, the alarm alone.
    Variant params = TestJob("ok", 1);
    // The header array starts at index 1, as DailyJob's [9] replacing "R" with "r" shows, so [12]
    // is the entry TestJob fills with the recipient list; here it holds the number 2.
    params[0][12] = Variant(2);
    const std::string jobNo = Submit(params);
    ASSERT_TRUE(WaitFor([&] { return Ended(jobNo); })) << server->Log();
    EXPECT_EQ(JobStatus(jobNo), "D") << Runs(jobNo).at(0).Error;
    // A number in that entry yields no recipients, and no notice rows are written.
    EXPECT_TRUE(JobRecipients(params).empty());
    EXPECT_TRUE(Db()->Query("SELECT 1 FROM USERNOTICES").empty());
}

using JobRunnerReport = RunnerFixture;

TEST_F(JobRunnerReport, AReportThatCannotBeWrittenFailsItsRun) {
    // The reports' folder is taken by a file, as a full or read-only disk
    // would refuse the report.
    std::ofstream(ReportFolder("").substr(0, ReportFolder("").size() - 1)) << "not a folder";
    auto server = StartServer();
    const std::string jobNo = Submit(Ktxr58JobParams());
    // The KTXR58 job gets 60 seconds, more than the 30-second default.
    ASSERT_TRUE(WaitFor([&] { return Ended(jobNo); }, std::chrono::seconds(60))) << server->Log();
    const std::vector<TRun> runs = Runs(jobNo);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].State, "F");
    EXPECT_NE(runs[0].Error.find("cannot create the report folder"), std::string::npos) << runs[0].Error;
}

TEST_F(JobRunnerReport, RunningTheDueJobsEndsWhenNothingIsLeftToDoNow) {
    const double today = static_cast<double>(static_cast<int64_t>(Now()));
    const std::string queued = Submit(TestJob("ok"));
    const std::string tomorrow = Submit(DailyJob("ok", DayText(today + 1), Variant::ArrayOf({W(""), Variant(0)})));
    // No server is started; kwappserver runs once with --run-due-jobs and must exit by itself.
    const pid_t pid = SpawnChild({KWAPPSERVER_PATH, "--database", Database(), "--run-due-jobs"}, -1, -1);
    // An exit code of 0 means it ended on its own after the due work.
    EXPECT_EQ(WaitChild(pid, 60000), 0);
    EXPECT_EQ(JobStatus(queued), "D");
    const std::vector<TRun> runs = Runs(tomorrow);
    ASSERT_EQ(runs.size(), 1u);
    // Tomorrow's job is not due, so its single run is left waiting, not run.
    EXPECT_EQ(runs[0].State, "W");
}

TEST_F(JobRunnerReport, AKtxr58JobMakesItsPdfReport) {
    auto server = StartServer();
    const std::string jobNo = Submit(Ktxr58JobParams());
    ASSERT_TRUE(WaitFor([&] { return Ended(jobNo); }, std::chrono::seconds(60))) << server->Log();
    const std::vector<TRun> runs = Runs(jobNo);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].State, "D") << runs[0].Error;
    EXPECT_EQ(runs[0].Files, ReportFolder(jobNo) + "/KTXR58_" + jobNo.substr(0, 8) + "0001.pdf");
    // The chosen parent items are in the report, with their components.
    std::string text;
    // pdftotext writes the text to its standard output, read here through the pipe; the path is in
    // single quotes.
    FILE* pipe = popen(("pdftotext -layout '" + runs[0].Files + "' - 2>/dev/null").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    // Reading stops when fread returns 0, at the end of the output.
    for (char buffer[4096]; size_t n = fread(buffer, 1, sizeof buffer, pipe);) text.append(buffer, n);
    pclose(pipe);
    // Each chosen parent item code must appear in the extracted text.
    for (const char* item : {"FG-CH01", "FG-CH02", "FG-DK01"}) EXPECT_NE(text.find(item), std::string::npos) << item;
    EXPECT_NE(text.find("人体工学办公椅"), std::string::npos) << text;
}

}  // namespace
}  // namespace kw::testing
