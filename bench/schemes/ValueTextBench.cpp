// The value text of a condition scheme written from and restored into a
// form of n saved controls (a quarter each edits, combo boxes, check boxes
// and selection panels, half the panels lists of ten rows). The cost should
// grow in proportion to n: compare the 2,000-control time with ten times the
// 200-control one.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "controls/SelectPnl.h"
#include "forms/report/Ktxr58CF.h"
#include "platform/ui/StdCtrls.h"

namespace kw {
namespace {

struct TSavedForm {
    TfrmKtxr58* Form = nullptr;
    std::string Properties;

    explicit TSavedForm(int controls) {
        ::setenv("KWT_REGISTRY", "/nonexistent/none.reg", 1);
        Form = CreateForm<TfrmKtxr58>(nullptr);
        for (int i = 0; i < controls; ++i) {
            const std::string name = "c" + std::to_string(i);
            switch (i % 4) {
                case 0: {
                    auto* edit = new TEdit(Form);
                    edit->SetName(name);
                    edit->SetText("ITEM" + std::to_string(i));
                    Properties += name + ".text;";
                    break;
                }
                case 1: {
                    auto* combo = new TComboBox(Form);
                    combo->SetName(name);
                    combo->Items()->SetText("A\nB\nC");
                    combo->SetItemIndex(i % 3);
                    Properties += name + ".itemindex;";
                    break;
                }
                case 2: {
                    auto* check = new TCheckBox(Form);
                    check->SetName(name);
                    check->SetChecked(i % 8 == 2);
                    Properties += name + ".checked;";
                    break;
                }
                default: {
                    auto* panel = new TSelectPanel(Form);
                    panel->SetName(name);
                    if (i % 8 == 3) {
                        panel->BeginEdit()->SetText("A" + std::to_string(i));
                        panel->EndEdit()->SetText("Z" + std::to_string(i));
                    } else {
                        panel->SetStyle(sp_Discrete);
                        for (int r = 0; r < 10; ++r) panel->AddRow({"ROW" + std::to_string(r), "part", "3"});
                    }
                    Properties += name + ".style;";
                }
            }
        }
    }
    ~TSavedForm() { Form->Free(); }
};

void BuildValueText(benchmark::State& state) {
    TSavedForm saved(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(saved.Form->BuildValueText(saved.Properties));
}
BENCHMARK(BuildValueText)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

void RestoreScheme(benchmark::State& state) {
    TSavedForm saved(static_cast<int>(state.range(0)));
    const std::string values = saved.Form->BuildValueText(saved.Properties);
    for (auto _ : state)
        if (!saved.Form->RestoreScheme(saved.Properties, values)) state.SkipWithError("the restore failed");
}
BENCHMARK(RestoreScheme)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kw
