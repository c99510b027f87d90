// Runners on connections of their own, as on several servers sharing one
// database, planning and claiming at the same moment: each job gets one
// first run, and each run is taken by one runner, on either engine. And a
// runner whose clock steps back runs nothing twice.
#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "appserver/JobParams.h"
#include "appserver/JobRuns.h"
#include "appserver/JobStore.h"
#include "appserver/ServerClock.h"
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

// One periodic job, its rounds given the moments a test chooses.
class JobRunsClock : public ::testing::TestWithParam<TEngine> {
protected:
    void SetUp() override {
        if (const std::string why = EngineMissing(GetParam()); !why.empty()) GTEST_SKIP() << why;
        db_ = OpenCompanyDb(NewDatabaseOn(GetParam(), folder_));
        const Variant params = Ktxr58PeriodicJobParams();
        jobNo_ = TJobStore(*db_).Submit(params, SummarizeJobParams(params), TJobOrigin::Queued, "");
    }

    // The runs as "run number/slot/state", in order.
    std::vector<std::string> Runs() {
        std::vector<std::string> runs;
        for (const auto& row :
             db_->Query("SELECT RUNNO, SLOT, STATE FROM JOBRUNS WHERE JOBNO = ? ORDER BY RUNNO", {jobNo_}).rows)
            runs.push_back(std::to_string(DbInt(row[0])) + "/" + std::to_string(DbInt(row[1])) + "/" + DbText(row[2]));
        return runs;
    }
    double WaitingMoment() {
        return MomentOf(DbText(db_->Query("SELECT PLANNED FROM JOBRUNS WHERE JOBNO = ? AND STATE = 'W'", {jobNo_})
                                   .rows.at(0)
                                   .at(0)));
    }

    TTempFolder folder_;
    std::unique_ptr<TCompanyDb> db_;
    std::string jobNo_;
};

TEST_P(JobRunsClock, AClockSteppingBackRunsNothingTwice) {
    TJobRuns runs(*db_, "runner");
    ASSERT_TRUE(runs.Round({}, 0, 1, 0).empty());  // plans the first run
    const double first = WaitingMoment();
    std::vector<TClaimedRun> taken = runs.Round({}, 0, 1, first);
    ASSERT_EQ(taken.size(), 1u);
    runs.Round({TRunEnd{taken[0], TRunOutcome{}, first, first}}, 0, 1, first);
    const double second = WaitingMoment();
    ASSERT_GT(second, first);
    taken = runs.Round({}, 0, 1, second);
    ASSERT_EQ(taken.size(), 1u);
    // The clock goes back past both runs while the second ends: the next
    // run follows the second's slot, not the clock.
    runs.Round({TRunEnd{taken[0], TRunOutcome{}, second, first - 1}}, 0, 1, first - 1);
    const std::vector<std::string> expected = {"1/0/D", "2/1/D", "3/2/W"};
    EXPECT_EQ(Runs(), expected);
    EXPECT_GT(WaitingMoment(), second);
    // Coming back to the moments already run takes nothing again.
    for (const double now : {first - 1, first, second}) {
        SCOPED_TRACE(MomentText(now));
        EXPECT_TRUE(runs.Round({}, 0, 1, now).empty());
        EXPECT_EQ(Runs(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, JobRunsClock, AllEngines, [](const auto& info) { return EngineName(info.param); });

INSTANTIATE_TEST_SUITE_P(Engines, JobRunsShared, AllEngines, [](const auto& info) { return EngineName(info.param); });

}  // namespace
}  // namespace kw::testing
