// What the server's guards cost and what they spare: a logon (an Argon2id
// check of the secret) against a bare connection, the refusal of a frame of
// nils that would decode to far more than its size, and the memory a
// kwappserver holds for connections that announce 4 MiB frames and send one
// byte (counter rss_mb, read from /proc after the connections are open).
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/data/RpcClient.h"
#include "platform/data/RpcCodec.h"
#include "tests/appserver/RawClient.h"
#include "tests/appserver/ServerProcess.h"

namespace {

using namespace kw;

const char* const ServerClass = "ReportCounterS.dmReportCounter";

testing::TServerProcess& Server() {
    static testing::TTempFolder folder;
    static testing::TServerProcess server(folder.File("Company.db"), folder.File("server.log"));
    return server;
}

void BM_Connect(benchmark::State& state) {
    for (auto _ : state) {
        auto client = std::make_shared<TRpcClient>();
        client->Connect("127.0.0.1", Server().Port());
    }
}

void BM_ConnectAndLogOn(benchmark::State& state) {
    for (auto _ : state) {
        auto client = std::make_shared<TRpcClient>();
        client->Connect("127.0.0.1", Server().Port());
        benchmark::DoNotOptimize(
            OpenRemoteObject(client, ServerClass, testing::TestAdministrator, testing::TestAdministratorSecret));
    }
}

// A request whose one argument is an array of nils filling a frame.
std::string NilFlood() {
    const uint32_t nils = static_cast<uint32_t>(RpcMaxFrameBytes) - 16;
    std::string body("\x94\x00\x01\xa5@Echo\x91\xdd", 11);
    for (int shift = 24; shift >= 0; shift -= 8) body += static_cast<char>(((nils + 1) >> shift) & 0xFF);
    body += '\0';
    body.append(nils, '\xc0');
    return body;
}

void BM_DecodeNilFlood(benchmark::State& state) {
    const std::string body = NilFlood();
    for (auto _ : state) {
        try {
            DecodeRequest(body.data(), body.size());
            state.SkipWithError("a frame of nils was decoded");
        } catch (const ERpcError&) {
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}

double ServerRssMb(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

void BM_AnnouncedFramesThatNeverArrive(benchmark::State& state) {
    const int connections = static_cast<int>(state.range(0));
    double rss = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<testing::TRawClient>> slow;
        for (int i = 0; i < connections; ++i) {
            slow.push_back(std::make_unique<testing::TRawClient>(Server().Port()));
            slow.back()->Send(testing::FrameHeader(static_cast<uint32_t>(RpcMaxFrameBytes)) + "x");
        }
        // The server has read each header and byte once an echo gets through.
        TRpcClient echo;
        echo.Connect("127.0.0.1", Server().Port());
        Args args{Variant(1)};
        echo.Call("@Echo", args);
        rss = ServerRssMb(Server().Pid());
    }
    state.counters["rss_mb"] = rss;
}

BENCHMARK(BM_Connect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConnectAndLogOn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeNilFlood)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnnouncedFramesThatNeverArrive)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
