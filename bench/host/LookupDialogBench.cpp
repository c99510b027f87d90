// The lookup window's chooser over a large table, headless: opening it over
// 100,000 rows, and narrowing the matching rows by one typed character. Both
// should stay well under 50 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "host/LookupDialog.h"
#include "platform/core/CodePage.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/ui/InputSim.h"
#include "platform/ui/StdCtrls.h"

namespace {

using namespace kw;

constexpr int RowCount = 100000;

// Items as the company database answers them: a code, a Chinese name (of
// three characters out of forty, so most names differ), a size text, a unit
// and two dates.
const std::vector<std::vector<std::string>>& Rows() {
    static const std::vector<std::vector<std::string>> rows = [] {
        const std::u16string pool = u"人体工学办公椅会议升降桌文件柜屏风工作位网布固定扶手钢架面板书座垫总成靠背五星脚";
        std::vector<std::vector<std::string>> made;
        made.reserve(RowCount);
        for (int i = 0; i < RowCount; ++i) {
            char code[16];
            std::snprintf(code, sizeof code, "FG-%06d", i);
            const std::u16string name = {pool[i % 40], pool[i / 40 % 40], pool[i / 1600 % 40]};
            made.push_back(
                {code, WideToUtf8(name) + " " + std::to_string(i % 977), "网布/固定扶手", "PCS", "20230110", ""});
        }
        return made;
    }();
    return rows;
}

const TLookupSpec& Spec() { return *FindLookup("BOMMJ", "01", TLookupUse::Lookup); }

void BM_OpenOver100000Rows(benchmark::State& state) {
    Headless();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::vector<std::string>> rows = Rows();
        state.ResumeTiming();
        auto* dialog = new TfrmShellLookup(Application(), Spec(), std::move(rows), false, "");
        benchmark::DoNotOptimize(dialog->ShownRows());
        state.PauseTiming();
        dialog->Free();
        state.ResumeTiming();
    }
}

// The character a user types first: a digit (in many codes and names) and a
// Chinese character (in the names that hold it).
void NarrowByOneCharacter(benchmark::State& state, const std::string& typed) {
    Headless();
    auto* dialog = new TfrmShellLookup(Application(), Spec(), Rows(), false, "");
    dialog->Show();
    int matching = 0;
    for (auto _ : state) {
        TypeText(typed);
        state.PauseTiming();
        matching = dialog->MatchingRows();
        if (matching == RowCount) state.SkipWithError("typing did not narrow the rows");
        for (size_t i = 0; i < typed.size(); ++i) PressKey(VK_BACK);
        state.ResumeTiming();
    }
    state.counters["matching"] = matching;
    dialog->Free();
}

void BM_NarrowByADigit(benchmark::State& state) { NarrowByOneCharacter(state, "9"); }
void BM_NarrowByAChineseCharacter(benchmark::State& state) { NarrowByOneCharacter(state, DesignText("桌")); }

BENCHMARK(BM_OpenOver100000Rows)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_NarrowByADigit)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_NarrowByAChineseCharacter)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
