// Jobs, rights and the remaining methods of the server object, in-process and
// over TCP, on each engine of the company database; a job kept across a
// restart of kwappserver.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "appserver/JobStore.h"
#include "platform/core/ScopeGuard.h"
#include "platform/core/SysUtils.h"
#include "tests/appserver/AppServerClient.h"
#include "tests/appserver/SampleJobParams.h"

namespace kw::testing {
namespace {

// Tests the server object's job methods (Request, Request1, UpdateStatus1), GetPower, SQLType and
// wrong calls on every served case, then the separate kwappserver process across a stop and
// restart, a kill during submissions, and a start on a database it cannot open. Each served test
// calls through Database().Connect() and then opens the database itself, through FindJob,
// OpenCompanyDb and TJobStore, to check what was stored. IsJobNumber accepts only fourteen digits,
// eight of the day and six of the sequence, so any other answer, such as "ERROR", is not a job
// number.
bool IsJobNumber(const std::string& text) {
    return text.size() == 14 && text.find_first_not_of("0123456789") == std::string::npos;
}

// Opens a connection of its own for each lookup and drops it on return; an empty optional fails
// the callers' ASSERT_TRUE as a job that was not stored.
std::optional<TStoredJob> FindJob(const std::string& database, const std::string& jobNo) {
    auto db = OpenCompanyDb(database);
    return TJobStore(*db).Find(jobNo);
}

using JobMethodsTest = ServedDatabaseTest;

TEST_P(JobMethodsTest, RequestStoresTheArrayAndAnswersIncreasingNumbersOfToday) {
    auto server = Database().Connect();
    // The day is read before and after both calls, so a run that crosses midnight still passes:
    // the number's first eight digits must match one of the two.
    const std::string before = FormatDateTime("yyyymmdd", Now());
    Variant params = Ktxr58JobParams();
    const std::string first = Utf8Of(Call(*server, "Request", {params}));
    const std::string second = Utf8Of(Call(*server, "Request", {Ktxr58PeriodicJobParams("LIMEI")}));
    const std::string after = FormatDateTime("yyyymmdd", Now());

    ASSERT_TRUE(IsJobNumber(first)) << first << " / " << Utf8Of(Call(*server, "ErrorDescript"));
    ASSERT_TRUE(IsJobNumber(second)) << second;
    // Both numbers have fourteen digits, so comparing them as text compares the sequences.
    EXPECT_LT(first, second);
    EXPECT_TRUE(first.substr(0, 8) == before || first.substr(0, 8) == after);

    auto stored = FindJob(Database().DatabasePath(), first);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->Params == params);
    // User and program are the ones in Ktxr58JobParams' header, stored alongside the array.
    EXPECT_EQ(stored->UserId, "ZHANGWEI");
    EXPECT_EQ(stored->ProgramCode, "KTXR58");
    EXPECT_EQ(stored->Origin, TJobOrigin::Queued);
    EXPECT_EQ(stored->Status, "W");
    auto periodic = FindJob(Database().DatabasePath(), second);
    ASSERT_TRUE(periodic);
    // The periodic array has five elements (high index 4), where a one-off job has three (0..2).
    EXPECT_EQ(periodic->Params.high(), 4);
}

// spoil changes a valid array in place; reason must appear somewhere in ErrorDescript's text after
// the refused Request.
struct BadJobCase {
    const char* label;
    std::function<void(Variant&)> spoil;
    const char* reason;  // part of ErrorDescript's answer
};

const BadJobCase BadJobs[] = {
    {"not an array", [](Variant& p) { p = Variant(u"KTXR58"); }, "array 0..2"},
    {"four elements",
     [](Variant& p) {
         // Four elements is neither the three-element form nor the five-element periodic one, so
         // it is refused as "array 0..2".
         p = Variant::ArrayOf({p[0], p[1], p[2], Variant()});
     },
     "array 0..2"},
    {"header count disagrees", [](Variant& p) { p[0][2] = Variant(12); }, "header count"},
    {"header too short", [](Variant& p) { p[0] = Variant::ArrayOf(1, {Variant(u"KTXR58")}); }, "header array"},
    {"no user", [](Variant& p) { p[0][5] = Variant(u""); }, "user"},
    {"submission time not a date", [](Variant& p) { p[0][7] = Variant(u"today"); }, "submission time"},
    {"run mode out of range", [](Variant& p) { p[0][10] = Variant(7); }, "run mode"},
    {"fewer values than conditions", [](Variant& p) { p[2] = Variant::ArrayOf(1, {Variant(u"x")}); },
     "condition values"},
    {"caption not a pair", [](Variant& p) { p[1][3] = Variant(u"选择更改日期"); }, "condition caption 3"},
    {"periodic without a schedule",
     [](Variant& p) {
         // Five elements make the array periodic, so an empty fifth element is refused for its
         // schedule rather than its length.
         p = Variant::ArrayOf({p[0], p[1], p[2], Variant(), Variant()});
     },
     "schedule"},
};

// A fresh array for each case, since spoil changes it. Request1 must refuse the same array, but
// only Request's reason is checked.
TEST_P(JobMethodsTest, ArraysThatAreNoJobAnswerErrorWithAReason) {
    auto server = Database().Connect();
    for (const BadJobCase& bad : BadJobs) {
        Variant params = Ktxr58JobParams();
        bad.spoil(params);
        EXPECT_EQ(Utf8Of(Call(*server, "Request", {params})), "ERROR") << bad.label;
        EXPECT_NE(Utf8Of(Call(*server, "ErrorDescript")).find(bad.reason), std::string::npos) << bad.label;
        EXPECT_EQ(Utf8Of(Call(*server, "Request1", {params, Data("PC-01")})), "ERROR") << bad.label;
    }
}

TEST_P(JobMethodsTest, Request1RecordsTheComputerAndUpdateStatus1TheMessages) {
    auto server = Database().Connect();
    const std::string jobNo = Utf8Of(Call(*server, "Request1", {Ktxr58JobParams(), Data("PC-生管01")}));
    ASSERT_TRUE(IsJobNumber(jobNo)) << jobNo;
    Args status{Data(jobNo), Data("E;000013; 报表已生成; "), Variant::FromDate(Now())};
    Call(*server, "UpdateStatus1", status);
    // UpdateStatus1 takes its arguments by reference; the job number must come back unchanged in
    // status[0].
    EXPECT_TRUE(status[0] == Data(jobNo));  // by reference, handed back unchanged

    auto stored = FindJob(Database().DatabasePath(), jobNo);
    ASSERT_TRUE(stored);
    // Request1 stores the job as LocalRun with the computer it names, where Request stores Queued;
    // after one UpdateStatus1 call the job has status D and a StatusCount of 1.
    EXPECT_EQ(stored->Origin, TJobOrigin::LocalRun);
    EXPECT_EQ(stored->Computer, "PC-生管01");
    EXPECT_EQ(stored->Status, "D");
    EXPECT_EQ(stored->StatusCount, 1);

    // "ERROR", the answer of a refused Request, passed on as a job number raises EOleError, and
    // ErrorDescript then names it.
    EXPECT_THROW(Call(*server, "UpdateStatus1", {Data("ERROR"), Data(""), Variant::FromDate(Now())}), EOleError);
    EXPECT_NE(Utf8Of(Call(*server, "ErrorDescript")).find("no job ERROR"), std::string::npos);
}

struct PowerCase {
    const char* user;
    const char* program;
    const char* rights;
    std::vector<std::string> limits;
};

// The argument is one array of company, user, program and an empty entry; the answer has indexes
// 0..5. Index 1 is the rights text, and index 5 holds a count followed by that many limits: for
// ZHANGWEI and KTXR58, limits[0] is 2, limits[1] "FG" and limits[2] "SA". A user with no rights,
// NOBODY, gets an all-N record, not an error. Indexes 2..4 are only checked to be text.
TEST_P(JobMethodsTest, GetPowerAnswersTheRecordTheFormsRead) {
    auto server = Database().Connect();
    const PowerCase cases[] = {
        {"ZHANGWEI", "KTXR58", "PMC,Y,Y,YYYNNYYY,PMC,", {"FG", "SA"}},
        {"ZHANGWEI", "INVR01", "PMC,Y,N,YNNNNYYN,PMC,", {}},
        {"LIMEI", "KTXR58", "ACC,Y,Y,YNNNNYNN,ACC,", {"FG"}},
        {"NOBODY", "KTXR58", ",N,N,NNNNNNNN,,", {}},
    };
    for (const PowerCase& c : cases) {
        Variant record =
            Call(*server, "GetPower", {Variant::ArrayOf({Data("KWTDEMO"), Data(c.user), Data(c.program), Data("")})});
        ASSERT_TRUE(record.isArray()) << c.user;
        ASSERT_EQ(record.high(), 5) << c.user;
        EXPECT_EQ(Utf8Of(record[1]), c.rights) << c.user;
        const Variant& limits = record[5];
        ASSERT_EQ(limits[0].toInt(), static_cast<int>(c.limits.size())) << c.user;
        for (size_t i = 0; i < c.limits.size(); ++i) EXPECT_EQ(Utf8Of(limits[static_cast<int>(i) + 1]), c.limits[i]);
        for (int i = 2; i <= 4; ++i) EXPECT_TRUE(record[i].isText()) << c.user << " " << i;
    }
}

TEST_P(JobMethodsTest, SQLTypeNamesTheEngine) {
    auto server = Database().Connect();
    EXPECT_EQ(Utf8Of(Call(*server, "SQLType")), EngineName(Engine()));
}

struct BadCallCase {
    const char* label;
    const char* method;
    std::function<Args()> args;
};

// Each case must raise EOleError with a non-empty message; ADD_FAILURE records a call that does
// not raise and the loop goes on. Every case, and the checks after the loop, use one connection,
// so an error must not end it.
TEST_P(JobMethodsTest, WrongCallsRaiseAnErrorTextAndTheConnectionGoesOn) {
    auto server = Database().Connect();
    const BadCallCase cases[] = {
        {"unknown method", "NoSuchMethod", [] { return Args{}; }},
        {"LoadTable without arguments", "LoadTable", [] { return Args{}; }},
        {"LoadTable with a number", "LoadTable", [] { return Args{Variant(5)}; }},
        {"LoadTable with a short array", "LoadTable", [] { return Args{Variant::ArrayOf({Data("DS")})}; }},
        {"InsertConTable with two arguments", "InsertConTable",
         [] {
             return Args{Variant(), Variant()};
         }},
        {"ChangeConName with one key", "ChangeConName", [] { return Args{Variant::ArrayOf({})}; }},
        {"GetPower with a number", "GetPower", [] { return Args{Variant(1)}; }},
        {"Request without arguments", "Request", [] { return Args{}; }},
        {"UpdateStatus1 with a text for the moment", "UpdateStatus1",
         [] {
             return Args{Data("1"), Data(""), Data("now")};
         }},
        {"unknown provider", "AS_GetRecords", [] { return Args{Data("pvdOther")}; }},
    };
    for (const BadCallCase& c : cases) {
        Args args = c.args();
        try {
            Call(*server, c.method, args);
            ADD_FAILURE() << c.label << ": no error";
        } catch (const EOleError& e) {
            EXPECT_STRNE(e.what(), "") << c.label;
        }
    }
    // Methods that answer error texts answer them for a malformed record.
    EXPECT_NE(Utf8Of(Call(*server, "InsertConTable", {Variant::ArrayOf({Data("x"), Data("DS")})})), "");
    EXPECT_NE(Utf8Of(Call(*server, "DeleteConTable", {Variant::ArrayOf({Variant(1), Variant(2), Variant(3)})})), "");
    EXPECT_NE(Utf8Of(Call(*server, "InsertConTable",
                          {Variant::ArrayOf({Data("x"), Data("DS"), Data("20240101"), Data("KTXR58"), Data(""),
                                             Data(""), Data("yes")})})),
              "");
    // The connection still answers after every error above.
    EXPECT_EQ(Utf8Of(Call(*server, "SQLType")), EngineName(Engine()));
}

INSTANTIATE_TEST_SUITE_P(Served, JobMethodsTest, AllServedCases, ServedCaseName);

// The first server lives only in the inner scope and must stop with exit code 0. The second runs
// on the same database file with a log of its own. It must find the job made before the restart
// for UpdateStatus1 and go on with a higher number.
TEST(ServerRestartTest, AJobSurvivesARestartOfTheServer) {
    TTempFolder folder;
    const std::string db = folder.File("Company.db");
    Variant params = Ktxr58JobParams();
    std::string jobNo;
    {
        TServerProcess server(db, folder.File("first.log"));
        jobNo = Utf8Of(Call(*ConnectTcp(server.Port()), "Request", {params}));
        ASSERT_TRUE(IsJobNumber(jobNo)) << jobNo;
        EXPECT_EQ(server.Stop(), 0);
    }
    TServerProcess restarted(db, folder.File("second.log"));
    auto connection = ConnectTcp(restarted.Port());
    Call(*connection, "UpdateStatus1", {Data(jobNo), Data("done"), Variant::FromDate(Now())});
    const std::string next = Utf8Of(Call(*connection, "Request", {params}));
    EXPECT_LT(jobNo, next);
    auto stored = FindJob(db, jobNo);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->Params == params);
    EXPECT_EQ(stored->StatusCount, 1);
}

// Eight clients submit while the server is killed: every number answered
// was on disk, and the numbers stay unique although submissions share commits.
TEST(ServerKillTest, EveryAnsweredJobOfEightClientsSurvivesKill9) {
    TTempFolder folder;
    const std::string db = folder.File("Company.db");
    const Variant params = Ktxr58JobParams();
    TServerProcess server(db, folder.File("server.log"));
    constexpr int Clients = 8;
    // One vector per client, so each thread writes only its own; total and running are atomics
    // read by the waiting loop.
    std::vector<std::vector<std::string>> answered(Clients);
    std::atomic<int> total{0};
    std::atomic<int> running{Clients};
    std::vector<std::thread> clients;
    for (int c = 0; c < Clients; ++c)
        clients.emplace_back([&, c] {
            // running falls on every way out of the thread, by return or exception, so the waiting
            // loop below cannot wait for a client that has stopped.
            ScopeExit finished([&] { --running; });
            auto connection = ConnectTcp(server.Port());
            try {
                for (;;) {
                    std::string jobNo = Utf8Of(Call(*connection, "Request", {params}));
                    // A refused Request ends this client; it is not counted.
                    if (!IsJobNumber(jobNo)) return;
                    answered[c].push_back(jobNo);
                    ++total;
                }
            } catch (const Exception&) {
                // The connection ended with the server.
            }
        });
    while (total < 100 && running > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The server is killed while the clients are still submitting: either 100 numbers have been
    // answered or every client has stopped, which the check below then reports.
    server.Kill();
    for (std::thread& client : clients) client.join();
    EXPECT_GE(total, 100) << "the clients stopped before the server was killed";

    std::set<std::string> numbers;
    for (const auto& mine : answered) {
        // Each client's numbers rise in the order it got them.
        EXPECT_TRUE(std::is_sorted(mine.begin(), mine.end()));
        numbers.insert(mine.begin(), mine.end());
    }
    // total counts every answer, so a set with fewer members means one number was answered twice.
    EXPECT_EQ(numbers.size(), static_cast<size_t>(total.load())) << "a number was answered twice";
    auto database = OpenCompanyDb(db);
    TJobStore jobs(*database);
    // Every answered number must be found after the kill, on a connection of its own.
    for (const std::string& jobNo : numbers) EXPECT_TRUE(jobs.Find(jobNo)) << jobNo << " was answered but lost";
}

TEST(ServerStartTest, ADatabaseThatCannotBeOpenedStopsTheServer) {
    TTempFolder folder;
    const std::string garbage = folder.File("garbage.db");
    // A text file in place of a database: the server must refuse it at start.
    FILE* file = fopen(garbage.c_str(), "w");
    fputs("this is not a database, just text that is long enough to fill a header page", file);
    fclose(file);
    struct {
        const char* label;
        std::string path;
    } cases[] = {{"not a database", garbage}, {"folder that cannot be made", "/proc/kwt/Company.db"}};
    for (const auto& c : cases) {
        std::string errors;
        // For both cases RunServerOnce must return exit code 2 and print the error text checked
        // below.
        EXPECT_EQ(RunServerOnce(c.path, errors), 2) << c.label;
        EXPECT_NE(errors.find("cannot open the company database"), std::string::npos) << c.label << ": " << errors;
    }
}

}  // namespace
}  // namespace kw::testing
