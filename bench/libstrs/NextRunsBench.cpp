// The next-runs routine for 1,000 and 10,000 runs of each cycle kind, with
// 20 dynamic date rules moving 20 of the condition values in every run.
// Growth should be linear in the runs: compare 10,000 with ten times 1,000.
#include <benchmark/benchmark.h>

#include <string>

#include "services/LibStrs.h"
#include "services/NextRuns.h"

namespace kw {
namespace {

// Twenty rules fill rules[1..20]; rules[0] holds this count.
constexpr int RuleCount = 20;

// Kinds 0 to 2 each have a case; 3, or any other value, takes the default.
Variant CycleOfKind(int kind) {
    switch (kind) {
        case 0: return Variant::ArrayOf({Variant(0), Variant("2")});
        case 1: return Variant::ArrayOf({Variant(1), Variant::ArrayOf({Variant("1"), Variant(3)})});
        case 2:
            return Variant::ArrayOf({Variant(2), Variant::ArrayOf({Variant(1), Variant("1"), Variant(4), Variant(5)})});
        default: return Variant::ArrayOf({Variant(3), Variant(2.5)});
    }
}

void NextRunsOfCycle(benchmark::State& state) {
    // A one-character string, so the rule fields below join by plain concatenation.
    const std::string F(1, RuleFieldSeparator);
    const Variant schedule =
        Variant::ArrayOf({Variant("Y"), Variant("06:30"), CycleOfKind(static_cast<int>(state.range(0))),
                          Variant::ArrayOf({Variant("20260101"), Variant(0)})});
    Variant rules = Variant::Array(0, RuleCount);
    rules[0] = Variant(RuleCount);
    // Bounds 1..21: rule i names value i in its last field, so values 1 to 20 are moved and value
    // 21 has no rule.
    Variant values = Variant::Array(1, RuleCount + 1);
    for (int i = 1; i <= RuleCount; ++i) {
        // For i = 4 the fields are 1, me4, Y, -1, 1, 1, 0, D, 4, since 4 % 3 is 1.
        rules[i] = Variant("1" + F + "me" + std::to_string(i) + F + "Y" + F + "-1" + F + "1" + F +
                           std::to_string(i % 3) + F + "0" + F + "D" + F + std::to_string(i));
        values[i] = Variant("20260115");
    }
    values[RuleCount + 1] = Variant("kept");
    const int runs = static_cast<int>(state.range(1));
    for (auto _ : state) {
        const auto planned = NextRuns(schedule, rules, values, runs, 46000.25);
        // A short result ends the case with an error rather than timing less work.
        if (static_cast<int>(planned.size()) != runs) state.SkipWithError("runs are missing");
        benchmark::DoNotOptimize(planned);
    }
    // Items count the runs, so the per-run rate compares directly across 1,000 and 10,000.
    state.SetItemsProcessed(state.iterations() * runs);
}
// Four cycle kinds times two run counts make eight cases.
BENCHMARK(NextRunsOfCycle)
    ->ArgsProduct({{0, 1, 2, 3}, {1000, 10000}})
    ->ArgNames({"cycle", "runs"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kw
