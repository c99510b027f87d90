// The job runner against the server library called directly.
//   BM_RunnerOverhead/N: the sample KTXR58 job (three parent items, a PDF)
//     run N times by KTXR58S loaded in this process, then handed N times
//     to kwappserver with Request and run by its runner with one queue
//     worker (taken, run in the run process, recorded). Reports per run:
//     direct_ms, the library in-process; runner_ms, the runner's time from
//     the first run's start to the last run's end as it recorded them (the
//     runs one after another with all that comes between them: recording,
//     the next round, the run process); ratio, runner_ms over direct_ms
//     (goal: at most 1.2); handed_over_ms, from the first Request to the
//     last job done (submissions included, which overlap the first runs).
//     N = 50 and 200: a longer queue should not cost more per run.
//   BM_Throughput/N: 1,000 small queued jobs (the test library KWTESTS)
//     stored, then a server with N queue workers started; jobs per second
//     until every one is done.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "appserver/ServerClock.h"
#include "forms/base/SvrController.h"
#include "platform/data/RpcClient.h"
#include "platform/os/DynLib.h"
#include "tests/jobrunner/RunnerFixture.h"

namespace {

using namespace kw;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::string RunDirect(TDLLSvrController& controller, const Variant& runArray) {
    controller.Execute(runArray);
    std::u16string error;
    controller.GetErrorText(error);
    return WideToUtf8(error);
}

void BM_RunnerOverhead(benchmark::State& state) {
    kw::testing::TRunnerInstall install;
    install.Settings("PollInterval=10\n");
    const Variant params = kw::testing::Ktxr58JobParams();
    DynLib library;
    if (!library.Load(KTXR58S_PATH)) return state.SkipWithError("KTXR58S not loaded");
    std::unique_ptr<TDLLSvrController> controller(library.Function<TDLLSvrController*()>("GetSvrController")());
    auto server = install.StartServer({"--workers", "1"});
    auto client = std::make_shared<TRpcClient>();
    client->Connect("127.0.0.1", server->Port());
    AutoRef object = OpenRemoteObject(client, "ReportCounterS.dmReportCounter", kw::testing::TestAdministrator,
                                      kw::testing::TestAdministratorSecret);
    auto db = install.Db();
    ::setenv("KWT_COMPANY_DB", install.Database().c_str(), 1);
    const int runs = static_cast<int>(state.range(0));
    double direct = 0, handedOverSeconds = 0;
    int64_t handedOver = 0;
    for (auto _ : state) {
        for (int i = 0; i < runs; ++i) {
            const std::string jobNo = "20260101" + std::to_string(900000 + i);
            const Variant runArray = Variant::ArrayOf(
                {Variant(jobNo), Variant(""), Variant("DEMO"), Variant("ZHANGWEI"), Variant("KWTDEMO"), params,
                 Variant(1), Variant("R"), Variant(jobNo.substr(0, 8) + "0001"), Variant(0), Variant(0),
                 Variant("936")});
            const auto start = Clock::now();
            if (!RunDirect(*controller, runArray).empty()) return state.SkipWithError("the direct run failed");
            direct += Seconds(Clock::now() - start);
        }
        // The jobs are handed over one after another and run one at a time
        // (one queue worker): the time until the last is done, per job.
        const auto start = Clock::now();
        handedOver += runs;
        for (int i = 0; i < runs; ++i) {
            Args args{params};
            if (VarToStr(object->Invoke("Request", args)) == "ERROR") return state.SkipWithError("Request failed");
        }
        for (;;) {
            const DbRows counts = db->Query("SELECT SUM(STATUS = 'D'), SUM(STATUS = 'F') FROM JOBS");
            if (DbInt(counts.rows[0][1]) > 0) return state.SkipWithError("a run failed");
            if (DbInt(counts.rows[0][0]) == handedOver) break;
            // Seldom enough not to take the cores the runs need.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        handedOverSeconds += Seconds(Clock::now() - start);
    }
    // The runs' span as the runner recorded it (its clock is the server's
    // local time, in milliseconds), over every iteration's runs.
    const DbRow span = db->Query("SELECT MIN(STARTED), MAX(ENDED) FROM JOBRUNS").rows.at(0);
    const double runnerSeconds = (MomentOf(DbText(span[1])) - MomentOf(DbText(span[0]))) * 86400;
    const double count = static_cast<double>(state.iterations()) * runs;
    state.counters["direct_ms"] = direct / count * 1000;
    state.counters["runner_ms"] = runnerSeconds / count * 1000;
    state.counters["ratio"] = runnerSeconds / direct;
    state.counters["handed_over_ms"] = handedOverSeconds / count * 1000;
}
BENCHMARK(BM_RunnerOverhead)->Arg(50)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Throughput(benchmark::State& state) {
    constexpr int Jobs = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        kw::testing::TRunnerInstall install;
        install.Settings("PollInterval=10\n");
        {
            auto db = install.Db();
            TJobStore store(*db);
            for (int i = 0; i < Jobs; ++i) {
                const Variant params = kw::testing::TestJob("ok");
                store.Submit(params, SummarizeJobParams(params), TJobOrigin::Queued, "");
            }
        }
        state.ResumeTiming();
        auto server = install.StartServer({"--workers", std::to_string(state.range(0))});
        auto db = install.Db();
        while (DbInt(db->Query("SELECT COUNT(*) FROM JOBS WHERE STATUS IN ('D', 'F')").rows[0][0]) < Jobs)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        state.PauseTiming();
        if (DbInt(db->Query("SELECT COUNT(*) FROM JOBS WHERE STATUS = 'D'").rows[0][0]) != Jobs)
            state.SkipWithError("not every job was done");
        server.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Jobs);
}
BENCHMARK(BM_Throughput)->Arg(1)->Arg(2)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
