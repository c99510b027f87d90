// The lookup window's chooser over a large table, headless: opening it over
// 100,000 rows, and narrowing the shown rows by one typed character. Both
// should stay well under 50 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "host/LookupDialog.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/ui/InputSim.h"
#include "platform/ui/StdCtrls.h"

namespace {

using namespace kw;

constexpr int RowCount = 100000;

// Items as the company database answers them: a code, a Chinese name, a
// size text, a unit and two dates.
const std::vector<std::vector<std::string>>& Rows() {
    static const std::vector<std::vector<std::string>> rows = [] {
        const char* names[] = {"人体工学办公椅", "会议椅", "升降办公桌", "文件柜", "屏风工作位"};
        std::vector<std::vector<std::string>> made;
        made.reserve(RowCount);
        for (int i = 0; i < RowCount; ++i) {
            char code[16];
            std::snprintf(code, sizeof code, "FG-%06d", i);
            made.push_back({code, std::string(names[i % 5]) + " " + std::to_string(i % 977), "网布/固定扶手", "PCS",
                            "20230110", ""});
        }
        return made;
    }();
    return rows;
}

const TLookupSpec& Spec() { return *FindLookup("BOMMJ", "01", TLookupUse::Lookup); }

void BM_OpenOver100000Rows(benchmark::State& state) {
    Headless();
    const auto& rows = Rows();
    for (auto _ : state) {
        auto* dialog = new TfrmShellLookup(Application(), Spec(), rows, false, "");
        benchmark::DoNotOptimize(dialog->ShownRows());
        state.PauseTiming();
        dialog->Free();
        state.ResumeTiming();
    }
}

// The character a user types first: one that leaves about a tenth of the
// rows ("9" in the codes and names) and one that leaves the rows of one name.
void NarrowByOneCharacter(benchmark::State& state, const std::string& typed) {
    Headless();
    auto* dialog = new TfrmShellLookup(Application(), Spec(), Rows(), false, "");
    dialog->Show();
    int shown = 0;
    for (auto _ : state) {
        TypeText(typed);
        state.PauseTiming();
        shown = dialog->ShownRows();
        if (shown == RowCount) state.SkipWithError("typing did not narrow the rows");
        for (size_t i = 0; i < typed.size(); ++i) PressKey(VK_BACK);
        state.ResumeTiming();
    }
    state.counters["shown"] = shown;
    dialog->Free();
}

void BM_NarrowByADigit(benchmark::State& state) { NarrowByOneCharacter(state, "9"); }
void BM_NarrowByAChineseCharacter(benchmark::State& state) { NarrowByOneCharacter(state, "\xce\xc4"); }  // 文 (936)

BENCHMARK(BM_OpenOver100000Rows)->Unit(benchmark::Millisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_NarrowByADigit)->Unit(benchmark::Millisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_NarrowByAChineseCharacter)->Unit(benchmark::Millisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
