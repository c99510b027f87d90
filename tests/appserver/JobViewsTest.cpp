// What users see of their jobs through the server object: the job list with
// each job's next and last run, the runs of a job, cancelling a job and the
// notices read once; in-process and over TCP on each engine, and for users
// bound by their logon, who see and touch their own jobs alone.
#include <gtest/gtest.h>

#include "tests/appserver/AppServerClient.h"
#include "tests/appserver/JobRows.h"

namespace kw::testing {
namespace {

// Checks ListJobs, ListRuns, CancelJob and ReadNotices against rows that WriteJobs writes straight
// into the database, so no job runner has to run. JobViewsTest writes the rows in SetUp on each
// served case, then compares each answer, flattened by RowText, with the expected lines.
// StoredStates reads the stored status afterwards. JobViewsBounds and JobViewsCalls use one
// in-process server for the thousand-job limit and for wrong arguments, and JobViewsBound starts a
// server process where a logon binds a connection to ZHANGWEI. The four job numbers share one day
// and rise by one, so newest first means highest number first.
const char* const DoneJob = "20240115000001";
const char* const PeriodicJob = "20240115000002";
const char* const LiJob = "20240115000003";
const char* const NewJob = "20240115000004";

// A row as one line: its entries joined by " | ", an array of files as
// "[a, b]".
std::string RowText(const Variant& row) {
    std::string text;
    for (const Variant& item : row.array().items()) {
        std::string entry;
        if (item.isArray()) {
            // An array entry is shown in brackets with its items separated by commas; an empty
            // array becomes "[]".
            for (const Variant& file : item.array().items()) entry += (entry.empty() ? "" : ", ") + Utf8Of(file);
            entry = "[" + entry + "]";
        } else {
            // Entries that are not text, such as the run mode and the last flag, are turned into
            // text by VarToStr, giving "2" or "False". An empty text stays empty, hence the "|  |"
            // runs in the expected rows.
            entry = item.isText() ? Utf8Of(item) : VarToStr(item);
        }
        text += (text.empty() ? "" : " | ") + entry;
    }
    return text;
}

std::vector<std::string> RowTexts(const Variant& rows) {
    std::vector<std::string> texts;
    // Each row of the answer must itself be an array.
    for (const Variant& row : rows.array().items()) texts.push_back(RowText(row));
    return texts;
}

// ZHANGWEI's job that was done, his periodic job whose first run failed
// and whose second waits, a job of LIMEI's whose report she made at her
// desk, and ZHANGWEI's job that has no run yet; notices for both users.
void WriteJobs(const std::string& database) {
    auto db = OpenCompanyDb(database);
    // Designated initializers must follow TJobRow's field order; the fields not named keep their
    // defaults (ZHANGWEI, W, R, mode 0, origin Q).
    InsertJob(*db, {.JobNo = DoneJob, .Status = "D"});
    InsertRun(*db, DoneJob,
              {.State = "D",
               .Planned = "2024-01-15 08:00:00.000",
               .Started = "2024-01-15 08:00:01.000",
               .Ended = "2024-01-15 08:00:05.000",
               .Files = {"/srv/Reports/20240115000001/KTXR58_202401150001.pdf",
                         "/srv/Reports/20240115000001/KTXR58_202401150001.html"}});
    InsertJob(*db, {.JobNo = PeriodicJob, .Kind = "r", .RunMode = 2});
    InsertRun(*db, PeriodicJob,
              {.State = "F",
               .Planned = "2024-01-15 06:30:00.000",
               .Started = "2024-01-15 06:30:00.100",
               .Ended = "2024-01-15 06:30:02.000",
               .Error = "报表库无法载入"});
    // The second run keeps TRunRow's waiting state W; InsertRun stores it in slot 1, its run
    // number minus one.
    InsertRun(*db, PeriodicJob, {.RunNo = 2, .Planned = "2024-01-16 06:30:00.000"});
    // LiJob is the only job stored with origin L.
    InsertJob(*db, {.JobNo = LiJob, .User = "LIMEI", .Origin = "L"});
    InsertJob(*db, {.JobNo = NewJob});
    // InsertNotice numbers each user's notices from 1: two for ZHANGWEI, one for LIMEI.
    InsertNotice(*db, "ZHANGWEI", DoneJob, "I");
    InsertNotice(*db, "ZHANGWEI", PeriodicJob, "E", "报表库无法载入");
    InsertNotice(*db, "LIMEI", LiJob, "I");
}

// In these rows the seventh field is the waiting run's planned time, and the eighth to tenth are
// the earlier run's state, end and error. NewRow has no runs, so those fields and the files are
// empty. The last field is True only for LiJob.
const std::string NewRow = "20240115000004 | KTXR58 | R | 0 | 2024-01-15 07:59:00.000 | W |  |  |  |  | [] | ZHANGWEI | False";
const std::string PeriodicRow =
    "20240115000002 | KTXR58 | r | 2 | 2024-01-15 07:59:00.000 | W | 2024-01-16 06:30:00.000 | F | "
    "2024-01-15 06:30:02.000 | 报表库无法载入 | [] | ZHANGWEI | False";
const std::string DoneRow =
    "20240115000001 | KTXR58 | R | 0 | 2024-01-15 07:59:00.000 | D |  | D | 2024-01-15 08:00:05.000 |  | "
    "[/srv/Reports/20240115000001/KTXR58_202401150001.pdf, /srv/Reports/20240115000001/KTXR58_202401150001.html] | "
    "ZHANGWEI | False";
const std::string LiRow =
    "20240115000003 | KTXR58 | R | 0 | 2024-01-15 07:59:00.000 | W |  |  |  |  | [] | LIMEI | True";

// The job, its status and the states of its runs in order, as stored.
std::string StoredStates(const std::string& database, const std::string& jobNo) {
    auto db = OpenCompanyDb(database);
    // Starts with the job's STATUS, then adds each run's STATE in run order: "C F C" is a
    // cancelled job whose first run failed and whose second was cancelled.
    std::string states = DbText(db->Query("SELECT STATUS FROM JOBS WHERE JOBNO = ?", {jobNo}).rows.at(0).at(0));
    for (const DbRow& run : db->Query("SELECT STATE FROM JOBRUNS WHERE JOBNO = ? ORDER BY RUNNO", {jobNo}).rows)
        states += " " + DbText(run[0]);
    return states;
}

// Each case on each transport and engine, the jobs stored as listed above.
class JobViewsTest : public ServedDatabaseTest {
protected:
    void SetUp() override {
        ServedDatabaseTest::SetUp();
        // A skipped case has no database to write to, so WriteJobs runs only when the base SetUp
        // did not skip.
        if (!IsSkipped()) WriteJobs(Database().DatabasePath());
    }
};

TEST_P(JobViewsTest, ListJobsShowsEachJobsNextAndLastRunNewestFirst) {
    auto server = Database().Connect();
    EXPECT_EQ(RowTexts(Call(*server, "ListJobs", {Data("ZHANGWEI")})),
              (std::vector<std::string>{NewRow, PeriodicRow, DoneRow}));
    // An empty user lists every user's jobs, LIMEI's among them, in the same newest-first order.
    EXPECT_EQ(RowTexts(Call(*server, "ListJobs", {Data("")})),
              (std::vector<std::string>{NewRow, LiRow, PeriodicRow, DoneRow}))
        << "every user's jobs";
    // A user with no jobs gets an empty array, not an error.
    EXPECT_TRUE(Call(*server, "ListJobs", {Data("NOBODY")}).array().items().empty());
}

TEST_P(JobViewsTest, ListRunsShowsTheRunsOfAJobLatestFirst) {
    auto server = Database().Connect();
    // Run rows hold run number, planned, started, ended, state, error and files; the waiting run 2
    // comes before the failed run 1.
    EXPECT_EQ(RowTexts(Call(*server, "ListRuns", {Data(PeriodicJob)})),
              (std::vector<std::string>{"2 | 2024-01-16 06:30:00.000 |  |  | W |  | []",
                                        "1 | 2024-01-15 06:30:00.000 | 2024-01-15 06:30:00.100 | 2024-01-15 "
                                        "06:30:02.000 | F | 报表库无法载入 | []"}));
    // A job without runs gives an empty array, but a job number that is not stored raises an
    // error.
    EXPECT_TRUE(Call(*server, "ListRuns", {Data(NewJob)}).array().items().empty());
    try {
        Call(*server, "ListRuns", {Data("20240115999999")});
        ADD_FAILURE() << "the runs of a job that does not exist";
    } catch (const EOleError& e) {
        EXPECT_NE(std::string(e.what()).find("there is no job 20240115999999"), std::string::npos) << e.what();
    }
}

TEST_P(JobViewsTest, CancelJobStopsWhatWaitsAndSaysWhyWhenNothingCan) {
    auto server = Database().Connect();
    struct Case {
        const char* jobNo;
        const char* answer;  // part of the error text; "" = cancelled
        const char* stored;  // job status and run states afterwards
    };
    // The cases run in order on one database, so the second cancel of PeriodicJob sees the first.
    // Cancelling leaves the failed run F and turns the waiting run into C. A job number that is
    // not stored has a null stored entry, because StoredStates would find no row for it.
    const Case cases[] = {
        {PeriodicJob, "", "C F C"},
        {PeriodicJob, "the job 20240115000002 was cancelled already", "C F C"},
        {NewJob, "", "C"},
        {DoneJob, "the job 20240115000001 has ended (done); there is nothing left to cancel", "D D"},
        {"20240115999999", "there is no job 20240115999999", nullptr},
    };
    for (const Case& c : cases) {
        const std::string answer = Utf8Of(Call(*server, "CancelJob", {Data(c.jobNo)}));
        if (*c.answer) {
            EXPECT_NE(answer.find(c.answer), std::string::npos) << c.jobNo << ": " << answer;
        } else {
            EXPECT_EQ(answer, "") << c.jobNo;
        }
        if (c.stored) {
            EXPECT_EQ(StoredStates(Database().DatabasePath(), c.jobNo), c.stored) << c.jobNo;
        }
    }
}

// ZHANGWEI's notices come in Chinese and LIMEI's in English; the error notice adds its detail
// after the message.
TEST_P(JobViewsTest, NoticesAreReadOnceInTheUsersLanguage) {
    auto server = Database().Connect();
    EXPECT_EQ(RowTexts(Call(*server, "ReadNotices", {Data("ZHANGWEI")})),
              (std::vector<std::string>{
                  "2024-01-15 08:01:02.345 | 20240115000001 | 报表 20240115000001 已完成",
                  "2024-01-15 08:01:02.345 | 20240115000002 | 报表 20240115000002 未能完成: 报表库无法载入"}));
    // A second read returns nothing, so the first read used up the notices.
    EXPECT_TRUE(Call(*server, "ReadNotices", {Data("ZHANGWEI")}).array().items().empty()) << "read once";
    EXPECT_EQ(
        RowTexts(Call(*server, "ReadNotices", {Data("LIMEI")})),
        (std::vector<std::string>{"2024-01-15 08:01:02.345 | 20240115000003 | Report 20240115000003 is finished"}));
}

INSTANTIATE_TEST_SUITE_P(Served, JobViewsTest, AllServedCases, ServedCaseName);

TEST(JobViewsBounds, TheListHoldsTheNewestThousandJobs) {
    TServedDatabase database(TTransport::InProcess);
    {
        auto db = OpenCompanyDb(database.DatabasePath());
        TDbTransaction transaction(*db);
        // Job numbers 20240115100001 to 20240115101005, all written in one transaction; the list
        // keeps the newest 1000, so 100001 to 100005 are left out.
        for (int k = 1; k <= 1005; ++k) InsertJob(*db, {.JobNo = "20240115" + std::to_string(100000 + k)});
        transaction.Commit();
    }
    const Variant jobs = Call(*database.Connect(), "ListJobs", {Data("ZHANGWEI")});
    ASSERT_EQ(jobs.array().size(), 1000u);
    EXPECT_EQ(Utf8Of(jobs[0][0]), "20240115101005");
    EXPECT_EQ(Utf8Of(jobs[999][0]), "20240115100006");
}

TEST(JobViewsCalls, WrongCallsRaiseAnErrorText) {
    TServedDatabase database(TTransport::InProcess);
    auto server = database.Connect();
    struct Case {
        const char* label;
        const char* method;
        Args args;
        const char* says;
    };
    // says must be found within the message the call raises.
    Case cases[] = {
        {"ListJobs with two users", "ListJobs", {Data("DS"), Data("LIMEI")}, "takes 0 or 1 arguments, 2 given"},
        {"ListJobs naming nobody, unbound", "ListJobs", {}, "name the user whose jobs to list"},
        {"ListJobs with a number", "ListJobs", {Variant(7)}, "the user"},
        {"ListRuns without a job", "ListRuns", {}, "takes 1 argument, 0 given"},
        {"ReadNotices with a number", "ReadNotices", {Variant(7)}, "the user"},
    };
    for (Case& c : cases) {
        try {
            Call(*server, c.method, c.args);
            ADD_FAILURE() << c.label << ": no error";
        } catch (const EOleError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.label << ": " << e.what();
        }
    }
    // CancelJob answers its error as text instead of raising, so it is checked outside the loop.
    EXPECT_NE(Utf8Of(Call(*server, "CancelJob", {Variant(7)})).find("the job number"), std::string::npos);
}

// ZHANGWEI and LIMEI logged on to one server; DS is the administrator.
class JobViewsBound : public ::testing::Test {
protected:
    void SetUp() override {
        // The jobs are written before the server starts, and SetSecretWithServer must return 0
        // before ZHANGWEI can log on with the secret. NoJobRunner is passed so the stored runs
        // stay as written.
        WriteJobs(database);
        std::string problem;
        ASSERT_EQ(SetSecretWithServer(database, "ZHANGWEI", "zhang-secret", problem), 0) << problem;
        server = std::make_unique<TServerProcess>(database, folder.File("server.log"), NoJobRunner);
        zhang = ConnectTcp(server->Port(), "ZHANGWEI", "zhang-secret");
    }

    // The message a call raises, or its error text.
    std::string ErrorOf(TSocketConnection& connection, const std::string& method, Args args) {
        try {
            // Returns an answered text or a raised message alike, so one check covers methods that
            // raise and CancelJob, which answers its errors.
            return Utf8Of(Call(connection, method, args));
        } catch (const EOleError& e) {
            return e.what();
        }
    }

    TTempFolder folder;
    // Members are set up in declaration order, so folder exists before database takes a file name
    // in it.
    std::string database = folder.File("Company.db");
    std::unique_ptr<TServerProcess> server;
    std::unique_ptr<TSocketConnection> zhang;
};

TEST_F(JobViewsBound, AUserSeesAndCancelsOnlyTheirOwnJobs) {
    // Without an argument the bound connection lists ZHANGWEI's own jobs, the same rows an unbound
    // call naming him gets.
    EXPECT_EQ(RowTexts(Call(*zhang, "ListJobs")), (std::vector<std::string>{NewRow, PeriodicRow, DoneRow}))
        << "without an argument: the connection's user";
    const std::string refused = "this connection acts for ZHANGWEI, who may not act for other users";
    struct Attempt {
        const char* method;
        Args args;
    };
    Attempt attempts[] = {
        {"ListJobs", {Data("LIMEI")}}, {"ListJobs", {Data("")}},         {"ListRuns", {Data(LiJob)}},
        {"CancelJob", {Data(LiJob)}},  {"ReadNotices", {Data("LIMEI")}},
    };
    for (Attempt& attempt : attempts) {
        const std::string error = ErrorOf(*zhang, attempt.method, attempt.args);
        EXPECT_NE(error.find(refused), std::string::npos) << attempt.method << ": " << error;
    }
    // The refused CancelJob left LIMEI's job waiting.
    EXPECT_EQ(StoredStates(database, LiJob), "W") << "LIMEI's job goes on";
    EXPECT_EQ(Utf8Of(Call(*zhang, "CancelJob", {Data(NewJob)})), "");
    EXPECT_EQ(StoredStates(database, NewJob), "C");

    // A connection without a logon acts as DS, the administrator, who may name any user.
    auto admin = ConnectTcp(server->Port());
    EXPECT_EQ(RowTexts(Call(*admin, "ListJobs", {Data("LIMEI")})), (std::vector<std::string>{LiRow}));
    EXPECT_EQ(Call(*admin, "ListJobs", {Data("")}).array().size(), 4u);
    // Her notice is still unread, so ZHANGWEI's refused ReadNotices used nothing up.
    EXPECT_EQ(Call(*admin, "ReadNotices", {Data("LIMEI")}).array().size(), 1u) << "LIMEI's notice was left unread";
    // Without an argument the administrator's connection lists DS's own jobs, of which there are
    // none.
    EXPECT_TRUE(Call(*admin, "ListJobs").array().items().empty()) << "DS has no jobs of their own";
}

}  // namespace
}  // namespace kw::testing
