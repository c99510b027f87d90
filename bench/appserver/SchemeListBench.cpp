// Loading a user's condition schemes the way the scheme list does (LoadTable,
// then the client dataset of "pvdConSave" opened over TCP against one
// kwappserver, every packet fetched), against a floor measured in the same
// run: the bare SQLite select of the same rows in this process. The table
// also holds as many schemes of another user, which the load must not read.
// Counters: load_ms per load, ratio = load time / floor time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>

#include "appserver/CompanyDb.h"
#include "platform/data/ClientDataSet.h"
#include "tests/appserver/AppServerClient.h"

namespace {

using namespace kw;
using Clock = std::chrono::steady_clock;

const char* const Program = "KTXR58";

struct TSchemeServer {
    testing::TTempFolder folder;
    std::unique_ptr<testing::TServerProcess> server;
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
    {
        TDbTransaction transaction(*entry->db);
        const std::string values(200, 'v');
        for (int i = 0; i < schemes; ++i) {
            const std::string name = std::to_string(1000000 + i);
            for (const char* user : {"DS", "LIMEI"})
                entry->db->Execute("INSERT INTO CONSAVE VALUES (?, ?, '20240101', ?, 'a.text;b.checked;', ?)",
                                   {name, std::string(user), std::string(Program), values});
        }
        transaction.Commit();
    }
    entry->server = std::make_unique<testing::TServerProcess>(path, entry->folder.File("server.log"));
    return *entry;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_SchemeList(benchmark::State& state) {
    const int schemes = static_cast<int>(state.range(0));
    TSchemeServer& served = ServerWith(schemes);
    auto connection = testing::ConnectTcp(served.server->Port());
    double loadTotal = 0, floorTotal = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        DbRows rows = served.db->Query(
            "SELECT NCONDITION, CREATOR, CREATE_DATE, PROGRAMME, SCONDITION, VCONDITION FROM CONSAVE "
            "WHERE CREATOR = ? AND PROGRAMME = ? ORDER BY NCONDITION",
            {std::string("DS"), std::string(Program)});
        benchmark::DoNotOptimize(rows);
        Clock::time_point selected = Clock::now();
        testing::Call(*connection, "LoadTable", {Variant::ArrayOf({testing::Data("DS"), testing::Data(Program)})});
        TClientDataSet dataSet(nullptr);
        dataSet.SetRemoteServer(connection.get());
        dataSet.SetProviderName(SchemeProviderName);
        dataSet.SetIndexFieldNames("NCONDITION;CREATOR;PROGRAMME");
        dataSet.Open();
        if (dataSet.RecordCount() != schemes) state.SkipWithError("not every scheme was loaded");
        Clock::time_point loaded = Clock::now();
        floorTotal += Seconds(selected - start);
        loadTotal += Seconds(loaded - selected);
        state.SetIterationTime(Seconds(loaded - selected));
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["load_ms"] = 1000 * loadTotal / iterations;
    state.counters["floor_ms"] = 1000 * floorTotal / iterations;
    state.counters["ratio"] = loadTotal / floorTotal;
    state.SetItemsProcessed(state.iterations() * schemes);
}

BENCHMARK(BM_SchemeList)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
