// The cost of a job submission against the bare transport: a msgpack call
// echoing a realistic KTXR58 job parameter array, and Request with the same
// array (checked and stored with its job number before the answer leaves),
// each with 1 and with 8 clients over loopback against one kwappserver.
// BM_RequestScaling measures both in each run and reports the ratio of the
// job throughput of 8 clients to that of 1 client (speedup).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/data/RpcClient.h"
#include "tests/appserver/SampleJobParams.h"
#include "tests/appserver/ServerProcess.h"

namespace {

using namespace kw;

const char* const ServerClass = "ReportCounterS.dmReportCounter";

int ServerPort() {
    static testing::TTempFolder folder;
    // Without its job runner: the jobs are only stored, as the figures are of Request.
    static testing::TServerProcess server(folder.File("Company.db"), folder.File("server.log"),
                                          testing::TServerOptions{{"--workers", "0"}});
    return server.Port();
}

std::shared_ptr<TRpcClient> Connect() {
    auto client = std::make_shared<TRpcClient>();
    client->Connect("127.0.0.1", ServerPort());
    return client;
}

void BM_Echo(benchmark::State& state) {
    auto client = Connect();
    const Variant params = testing::Ktxr58JobParams();
    for (auto _ : state) {
        Args args{params};
        benchmark::DoNotOptimize(client->Call("@Echo", args));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Request(benchmark::State& state) {
    auto client = Connect();
    AutoRef server =
        OpenRemoteObject(client, ServerClass, testing::TestAdministrator, testing::TestAdministratorSecret);
    const Variant params = testing::Ktxr58JobParams("USER" + std::to_string(state.thread_index()));
    for (auto _ : state) {
        Args args{params};
        Variant jobNo = server->Invoke("Request", args);
        if (VarToStr(jobNo) == "ERROR") state.SkipWithError("Request answered ERROR");
    }
    state.SetItemsProcessed(state.iterations());
}

// Each client submits Batch jobs; one client alone, then eight at once.
void BM_RequestScaling(benchmark::State& state) {
    constexpr int Clients = 8;
    constexpr int Batch = 40;
    std::vector<AutoRef> servers;
    std::vector<std::shared_ptr<TRpcClient>> clients;
    for (int c = 0; c < Clients; ++c) {
        clients.push_back(Connect());
        servers.push_back(OpenRemoteObject(clients.back(), ServerClass, testing::TestAdministrator,
                                           testing::TestAdministratorSecret));
    }
    const Variant params = testing::Ktxr58JobParams();
    std::atomic<bool> failed{false};
    auto submit = [&](int client) {
        for (int i = 0; i < Batch; ++i) {
            Args args{params};
            if (VarToStr(servers[client]->Invoke("Request", args)) == "ERROR") failed = true;
        }
    };
    using Clock = std::chrono::steady_clock;
    double alone = 0, together = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        submit(0);
        Clock::time_point one = Clock::now();
        std::vector<std::thread> threads;
        for (int c = 0; c < Clients; ++c) threads.emplace_back(submit, c);
        for (std::thread& thread : threads) thread.join();
        Clock::time_point eight = Clock::now();
        alone += std::chrono::duration<double>(one - start).count();
        together += std::chrono::duration<double>(eight - one).count();
    }
    if (failed) state.SkipWithError("Request answered ERROR");
    const double iterations = static_cast<double>(state.iterations());
    state.counters["jobs_per_s_1"] = Batch * iterations / alone;
    state.counters["jobs_per_s_8"] = Clients * Batch * iterations / together;
    state.counters["speedup"] = (Clients * Batch / together) / (Batch / alone);
}

BENCHMARK(BM_Echo)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_Request)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_RequestScaling)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
