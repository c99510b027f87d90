// The company database on SQLite and on PostgreSQL, through kwappserver over
// loopback as a client meets it. PostgreSQL is a durable cluster of the
// bench's own (PgCluster.h, fsync on), as SQLite syncs each commit; where
// PostgreSQL is not installed its cases are skipped with the reason.
//   BM_Request/<engine>: one client's Request of the sample KTXR58 job
//     (checked, numbered and stored before the answer leaves), one after
//     another against a server without its job runner.
//   BM_SchemeList/<engine>: the scheme list of one user with 10,000 schemes
//     (LoadTable, then the client dataset opened and every packet fetched),
//     as bench_schemelist; floor_ms is the bare select of the same rows in
//     this process on the same engine.
//   BM_Throughput/<engine>/<servers>: 1,000 small queued jobs (the test
//     library KWTESTS) stored, then 1 or 2 servers with 2 queue workers each
//     started on the database; jobs per second until every one is done.
// Engine 0 is SQLite, 1 PostgreSQL.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <thread>

#include "appserver/CompanyDb.h"
#include "appserver/JobParams.h"
#include "appserver/JobStore.h"
#include "bench/SchemeListTiming.h"
#include "platform/data/RpcClient.h"
#include "tests/appserver/AppServerClient.h"
#include "tests/appserver/PgCluster.h"
#include "tests/appserver/SampleJobParams.h"
#include "tests/jobrunner/RunnerFixture.h"

namespace {

using namespace kw;
namespace kwt = kw::testing;

const char* const ServerClass = "ReportCounterS.dmReportCounter";

bool IsPg(const benchmark::State& state) { return state.range(0) == 1; }

// The bench's PostgreSQL server, started on first use from the main thread
// (the thread that starts it must outlive it).
kwt::TPgCluster* Cluster() {
    static std::unique_ptr<kwt::TPgCluster> cluster =
        kwt::TPgCluster::Unavailable().empty() ? std::make_unique<kwt::TPgCluster>(true) : nullptr;
    return cluster.get();
}

// A new database on the state's engine ("" after SkipWithError).
std::string NewDatabase(benchmark::State& state, const kwt::TTempFolder& folder) {
    state.SetLabel(IsPg(state) ? "PostgreSQL" : "SQLite");
    if (!IsPg(state)) return folder.File("Company.db");
    if (!Cluster()) {
        state.SkipWithError(kwt::TPgCluster::Unavailable().c_str());
        return "";
    }
    return Cluster()->NewDatabase();
}

void BM_Request(benchmark::State& state) {
    kwt::TTempFolder folder;
    const std::string database = NewDatabase(state, folder);
    if (database.empty()) return;
    kwt::TServerProcess server(database, folder.File("server.log"), kwt::NoJobRunner);
    auto client = std::make_shared<TRpcClient>();
    client->Connect("127.0.0.1", server.Port());
    AutoRef object = OpenRemoteObject(client, ServerClass, kwt::TestAdministrator, kwt::TestAdministratorSecret);
    const Variant params = kwt::Ktxr58JobParams();
    for (auto _ : state) {
        Args args{params};
        if (VarToStr(object->Invoke("Request", args)) == "ERROR") return state.SkipWithError("Request answered ERROR");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Request)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SchemeList(benchmark::State& state) {
    constexpr int Schemes = 10000;
    kwt::TTempFolder folder;
    const std::string database = NewDatabase(state, folder);
    if (database.empty()) return;
    auto db = OpenCompanyDb(database);
    kw::bench::WriteSchemes(*db, Schemes);
    kwt::TServerProcess server(database, folder.File("server.log"), kwt::NoJobRunner);
    auto connection = kwt::ConnectTcp(server.Port());
    kw::bench::TimeSchemeList(state, *db, *connection, Schemes);
}
BENCHMARK(BM_SchemeList)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int64_t Count(TCompanyDb& db, const std::string& sql) { return DbInt(db.Query(sql).rows.at(0).at(0)); }

void BM_Throughput(benchmark::State& state) {
    constexpr int Jobs = 1000;
    const int servers = static_cast<int>(state.range(1));
    if (IsPg(state) && !Cluster()) return state.SkipWithError(kwt::TPgCluster::Unavailable().c_str());
    for (auto _ : state) {
        state.PauseTiming();
        kwt::TRunnerInstall install;
        install.Settings("PollInterval=10\n");
        kwt::TTempFolder folder;
        install.UseDatabase(NewDatabase(state, folder));
        {
            auto db = install.Db();
            TJobStore store(*db);
            for (int i = 0; i < Jobs; ++i) {
                const Variant params = kwt::TestJob("ok");
                store.Submit(params, SummarizeJobParams(params), TJobOrigin::Queued, "");
            }
        }
        auto db = install.Db();
        state.ResumeTiming();
        std::vector<std::unique_ptr<kwt::TServerProcess>> running;
        for (int s = 0; s < servers; ++s) running.push_back(install.StartServer({"--workers", "2"}));
        while (Count(*db, "SELECT COUNT(*) FROM JOBS WHERE STATUS IN ('D', 'F')") < Jobs)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        state.PauseTiming();
        if (Count(*db, "SELECT COUNT(*) FROM JOBS WHERE STATUS = 'D'") != Jobs)
            state.SkipWithError("not every job was done");
        if (Count(*db, "SELECT COUNT(*) FROM JOBRUNS") != Jobs) state.SkipWithError("a job ran twice");
        state.counters["servers_that_ran"] =
            static_cast<double>(Count(*db, "SELECT COUNT(DISTINCT OWNER) FROM JOBRUNS"));
        running.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Jobs);
}
BENCHMARK(BM_Throughput)
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
