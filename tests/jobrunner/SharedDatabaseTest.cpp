// Two kwappserver processes over one PostgreSQL database, as a company with
// many users runs them: jobs that clients hand to either server at the same
// time get numbers no other job has, increasing for each client, and every
// run is taken by exactly one worker of one server.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include "tests/appserver/AppServerClient.h"
#include "tests/jobrunner/RunnerFixture.h"

namespace kw::testing {
namespace {

class SharedDatabase : public RunnerFixture {
protected:
    void SetUp() override {
        if (const std::string why = EngineMissing(TEngine::PostgreSQL); !why.empty()) GTEST_SKIP() << why;
        UseDatabase(TPgCluster::Shared()->NewDatabase());
    }

    int64_t Count(const std::string& sql) { return DbInt(Db()->Query(sql).rows.at(0).at(0)); }
};

TEST_F(SharedDatabase, TwoServersNumberAndRunAThousandJobsEachOnce) {
    constexpr int Jobs = 1000;
    constexpr int Clients = 4;
    std::unique_ptr<TServerProcess> servers[] = {StartServer({"--workers", "4"}), StartServer({"--workers", "4"})};
    std::vector<std::vector<std::string>> numbers(Clients);
    std::vector<std::thread> clients;
    for (int c = 0; c < Clients; ++c)
        clients.emplace_back([&, c] {
            auto connection = ConnectTcp(servers[c % 2]->Port());
            for (int i = 0; i < Jobs / Clients; ++i)
                numbers[c].push_back(Utf8Of(Call(*connection, "Request", {TestJob("ok", i % 2)})));
        });
    for (std::thread& client : clients) client.join();

    std::set<std::string> all;
    for (const std::vector<std::string>& own : numbers) {
        EXPECT_TRUE(std::is_sorted(own.begin(), own.end()));
        all.insert(own.begin(), own.end());
    }
    EXPECT_EQ(all.size(), static_cast<size_t>(Jobs)) << "numbers handed out twice, or ERROR answered";
    EXPECT_EQ(all.count("ERROR"), 0u) << servers[0]->Log();

    ASSERT_TRUE(WaitFor([&] { return Count("SELECT COUNT(*) FROM JOBS WHERE STATUS IN ('D', 'F')") == Jobs; },
                        std::chrono::seconds(300)))
        << servers[0]->Log();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM JOBRUNS WHERE STATE = 'D'"), Jobs);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM JOBRUNS"), Jobs);
    // The library saw each job once.
    std::map<std::string, int> seen;
    std::istringstream log(ReadFile(File("runs.log")));
    for (std::string job, run; log >> job >> run;) ++seen[job];
    EXPECT_EQ(seen.size(), static_cast<size_t>(Jobs));
    for (const auto& [job, count] : seen) EXPECT_EQ(count, 1) << job;
    // Both servers took runs.
    EXPECT_EQ(Count("SELECT COUNT(DISTINCT OWNER) FROM JOBRUNS"), 2);
}

// The report library reads the database the server names, a URI here, and
// a finished run leaves its notices in it.
TEST_F(SharedDatabase, AKtxr58JobMakesItsReportAndItsRecipientIsTold) {
    auto server = StartServer();
    const std::string report = Submit(Ktxr58JobParams());
    const std::string told =
        Submit(TestJob("ok", 1, 0, "<?xml version=\"1.0\"?><Root><R1 ID=\"ZHANGWEI\" Msg=\"YNN\"/></Root>"));
    ASSERT_TRUE(WaitFor([&] { return Ended(report) && Ended(told); }, std::chrono::seconds(60))) << server->Log();
    const std::vector<TRun> runs = Runs(report);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].State, "D") << runs[0].Error;
    EXPECT_EQ(runs[0].Files, ReportFolder(report) + "/KTXR58_" + report.substr(0, 8) + "0001.pdf");
    EXPECT_TRUE(std::filesystem::exists(runs[0].Files));
    const DbRows notices = Db()->Query("SELECT USERID, JOBNO, MSG_TYPE FROM USERNOTICES");
    ASSERT_EQ(notices.rows.size(), 1u);
    EXPECT_EQ(DbText(notices.rows[0][0]) + " " + DbText(notices.rows[0][1]) + " " + DbText(notices.rows[0][2]),
              "ZHANGWEI " + told + " I");
}

}  // namespace
}  // namespace kw::testing
