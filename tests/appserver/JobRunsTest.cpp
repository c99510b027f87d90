// Runners on connections of their own, as on several servers sharing one
// database, planning and claiming at the same moment: each job gets one
// first run, and each run is taken by one runner, on either engine.
#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "appserver/JobParams.h"
#include "appserver/JobRuns.h"
#include "appserver/JobStore.h"
#include "platform/core/SysUtils.h"
#include "tests/appserver/Engines.h"
#include "tests/appserver/SampleJobParams.h"

namespace kw::testing {
namespace {

constexpr int Jobs = 120;
constexpr int Runners = 4;

class JobRunsShared : public ::testing::TestWithParam<TEngine> {
protected:
    void SetUp() override {
        if (const std::string why = EngineMissing(GetParam()); !why.empty()) GTEST_SKIP() << why;
        location_ = NewDatabaseOn(GetParam(), folder_);
        auto db = OpenCompanyDb(location_);
        TJobStore store(*db);
        const Variant params = Ktxr58JobParams();
        for (int i = 0; i < Jobs; ++i) store.Submit(params, SummarizeJobParams(params), TJobOrigin::Queued, "");
    }

    // Runs body(runner's number, its runs) on a thread and a connection per runner.
    void OnEachRunner(const std::function<void(int, TJobRuns&)>& body) {
        std::vector<std::thread> threads;
        for (int r = 0; r < Runners; ++r)
            threads.emplace_back([&, r] {
                auto db = OpenCompanyDb(location_);
                TJobRuns runs(*db, "runner" + std::to_string(r));
                body(r, runs);
            });
        for (std::thread& thread : threads) thread.join();
    }

    int64_t Count(const std::string& sql) { return DbInt(OpenCompanyDb(location_)->Query(sql).rows.at(0).at(0)); }

    TTempFolder folder_;
    std::string location_;
};

TEST_P(JobRunsShared, RunnersPlanningAtOnceGiveEachJobOneFirstRun) {
    // Rounds that take nothing only plan.
    OnEachRunner([&](int, TJobRuns& runs) { EXPECT_TRUE(runs.Round({}, 0, 0, Now()).empty()); });
    EXPECT_EQ(Count("SELECT COUNT(*) FROM JOBRUNS WHERE RUNNO = 1 AND STATE = 'W'"), Jobs);
}

TEST_P(JobRunsShared, RunnersClaimingAtOnceTakeEachRunOnce) {
    {
        auto db = OpenCompanyDb(location_);
        ASSERT_TRUE(TJobRuns(*db, "planner").Round({}, 0, 0, Now()).empty());
    }
    ASSERT_EQ(Count("SELECT COUNT(*) FROM JOBRUNS WHERE STATE = 'W'"), Jobs);
    std::vector<std::vector<std::string>> taken(Runners);
    OnEachRunner([&](int r, TJobRuns& runs) {
        for (;;) {
            const std::vector<TClaimedRun> claimed = runs.Round({}, 3, 0, Now());
            if (claimed.empty()) break;
            for (const TClaimedRun& run : claimed) taken[r].push_back(run.JobNo);
        }
    });
    std::map<std::string, int> times;
    for (const auto& jobs : taken)
        for (const std::string& jobNo : jobs) ++times[jobNo];
    EXPECT_EQ(times.size(), static_cast<size_t>(Jobs));
    for (const auto& [jobNo, count] : times) EXPECT_EQ(count, 1) << jobNo;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM JOBRUNS WHERE STATE = 'R'"), Jobs);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM JOBS WHERE STATUS = 'R'"), Jobs);
}

INSTANTIATE_TEST_SUITE_P(Engines, JobRunsShared, AllEngines, [](const auto& info) { return EngineName(info.param); });

}  // namespace
}  // namespace kw::testing
