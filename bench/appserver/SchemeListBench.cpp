// Loading a user's condition schemes the way the scheme list does (LoadTable,
// then the client dataset of "pvdConSave" opened over TCP against one
// kwappserver, every packet fetched), against a floor measured in the same
// run: the bare SQLite select of the same rows in this process. The table
// also holds as many schemes of another user, which the load must not read.
// Counters: load_ms per load, ratio = load time / floor time.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "appserver/CompanyDb.h"
#include "bench/SchemeListTiming.h"
#include "tests/appserver/AppServerClient.h"

namespace {

using namespace kw;

struct TSchemeServer {
    kw::testing::TTempFolder folder;
    std::unique_ptr<kw::testing::TServerProcess> server;
    std::unique_ptr<TCompanyDb> db;
};

// One served database per scheme count, filled once.
TSchemeServer& ServerWith(int schemes) {
    static std::map<int, std::unique_ptr<TSchemeServer>> servers;
    auto& entry = servers[schemes];
    if (entry) return *entry;
    entry = std::make_unique<TSchemeServer>();
    const std::string path = entry->folder.File("Company.db");
    entry->db = OpenCompanyDb(path);
    bench::WriteSchemes(*entry->db, schemes);
    entry->server = std::make_unique<kw::testing::TServerProcess>(path, entry->folder.File("server.log"));
    return *entry;
}

void BM_SchemeList(benchmark::State& state) {
    const int schemes = static_cast<int>(state.range(0));
    TSchemeServer& served = ServerWith(schemes);
    auto connection = kw::testing::ConnectTcp(served.server->Port());
    bench::TimeSchemeList(state, *served.db, *connection, schemes);
    state.SetItemsProcessed(state.iterations() * schemes);
}

BENCHMARK(BM_SchemeList)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
