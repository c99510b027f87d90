// Loading a user's condition schemes the way the scheme list does, shared by
// the benches that time it: the schemes written into a company database, and
// a timed loop of the load (LoadTable, then the client dataset of
// "pvdConSave" opened over the server connection, every packet fetched)
// against a floor measured in the same iterations, the bare select of the
// same rows in the bench's process. Counters: load_ms per load, floor_ms,
// ratio = load time / floor time.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "appserver/CompanyDb.h"
#include "appserver/ReportCounter.h"
#include "platform/data/ClientDataSet.h"
#include "tests/appserver/AppServerClient.h"

namespace kw::bench {

inline constexpr const char* SchemeProgram = "KTXR58";

// Writes the schemes of user "DS" and as many of "LIMEI", which the load
// must not read.
inline void WriteSchemes(TCompanyDb& db, int schemes) {
    TDbTransaction transaction(db);
    const std::string values(200, 'v');
    for (int i = 0; i < schemes; ++i) {
        const std::string name = std::to_string(1000000 + i);
        for (const char* user : {"DS", "LIMEI"})
            db.Execute("INSERT INTO CONSAVE VALUES (?, ?, '20240101', ?, 'a.text;b.checked;', ?)",
                       {name, std::string(user), std::string(SchemeProgram), values});
    }
    transaction.Commit();
}

// Times the load of DS's schemes in every iteration of the state.
inline void TimeSchemeList(benchmark::State& state, TCompanyDb& db, TSocketConnection& connection, int schemes) {
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    double loadTotal = 0, floorTotal = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        DbRows rows = db.Query(
            "SELECT NCONDITION, CREATOR, CREATE_DATE, PROGRAMME, SCONDITION, VCONDITION FROM CONSAVE "
            "WHERE CREATOR = ? AND PROGRAMME = ? ORDER BY NCONDITION",
            {std::string("DS"), std::string(SchemeProgram)});
        benchmark::DoNotOptimize(rows);
        const Clock::time_point selected = Clock::now();
        testing::Call(connection, "LoadTable", {Variant::ArrayOf({testing::Data("DS"), testing::Data(SchemeProgram)})});
        TClientDataSet dataSet(nullptr);
        dataSet.SetRemoteServer(&connection);
        dataSet.SetProviderName(SchemeProviderName);
        dataSet.SetIndexFieldNames("NCONDITION;CREATOR;PROGRAMME");
        dataSet.Open();
        if (dataSet.RecordCount() != schemes) return state.SkipWithError("not every scheme was loaded");
        const Clock::time_point loaded = Clock::now();
        floorTotal += seconds(selected - start);
        loadTotal += seconds(loaded - selected);
        state.SetIterationTime(seconds(loaded - selected));
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["load_ms"] = 1000 * loadTotal / iterations;
    state.counters["floor_ms"] = 1000 * floorTotal / iterations;
    state.counters["ratio"] = loadTotal / floorTotal;
}

}  // namespace kw::bench
