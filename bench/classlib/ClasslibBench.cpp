// Streaming and destroying a form of 200 components, creating and freeing
// forms of many, and property access by name next to the direct calls it
// stands for (compare the pairs as ratios).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/FormStream.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "services/PropAccess.h"

namespace kw {
namespace {

// 40 panels, each with a label, an edit, a combo box and a check box: 200 components.
std::string FormText() {
    // Form-level properties; each of the 40 panels below adds itself, a label, an edit, a combo
    // box and a check box, which makes the 200 components counted in the benches.
    std::string text = "object frmBench: TForm\n  Caption = '条件'\n  Font.Charset = GB2312_CHARSET\n";
    for (int p = 0; p < 40; ++p) {
        std::string n = std::to_string(p);
        text += "  object pnl" + n + ": TPanel\n    Top = " + std::to_string(p * 30) + "\n    Align = alTop\n";
        // FocusControl refers forward to the edit that follows the label in the text, so the
        // reader has to resolve a name that is not yet created.
        text += "    object lbl" + n + ": TLabel\n      Caption = '名称" + n + "'\n      FocusControl = ed" + n +
                "\n    end\n";
        text += "    object ed" + n + ": TEdit\n      Left = 60\n      TabOrder = 0\n      Text = 'value'\n    end\n";
        // ItemIndex comes after Items, so the index points into the three items just read.
        text += "    object cbo" + n +
                ": TComboBox\n      Style = csDropDownList\n      Items = ('甲' '乙' '丙')\n"
                "      ItemIndex = 1\n    end\n";
        text += "    object chk" + n + ": TCheckBox\n      Caption = '选项'\n      Checked = True\n    end\n";
        text += "  end\n";
    }
    return text + "end\n";
}

void BM_StreamAndDestroyForm200(benchmark::State& state) {
    const std::string text = FormText();
    for (auto _ : state) {
        // Created with no owner, so the loop frees it itself; reading and freeing are both inside
        // the timed part.
        auto* form = new TForm(nullptr);
        ReadComponentText(*form, text);
        benchmark::DoNotOptimize(form->ComponentCount());
        form->Free();
    }
    // 200 per iteration, matching what FormText builds.
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_StreamAndDestroyForm200)->Unit(benchmark::kMicrosecond);

// N named buttons created on a form and freed with it: the class library
// keeps each step near constant, so N = 20,000 stays near ten times N = 2,000.
void BM_CreateAndFreeButtons(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto* form = new TForm(nullptr);
        for (int i = 0; i < count; ++i) {
            // Owned by the form and freed with it; the index in the name keeps every button's name
            // distinct.
            auto* button = new TButton(form);
            button->SetName("btn" + std::to_string(i));
            button->SetParent(form);
        }
        form->Free();
    }
    // With Complexity() on the registration, the library fits the growth between the 2,000 and
    // 20,000 runs.
    state.SetComplexityN(count);
}
BENCHMARK(BM_CreateAndFreeButtons)->Arg(2000)->Arg(20000)->Complexity()->Unit(benchmark::kMillisecond);

// Streams the same 200-component form once, before the timed loop of each bench that uses it.
struct LoadedForm {
    TForm form{nullptr};
    LoadedForm() { ReadComponentText(form, FormText()); }
};

void BM_GetTextPropertyByName(benchmark::State& state) {
    LoadedForm loaded;
    size_t total = 0;
    for (auto _ : state)
        for (TComponent* c : loaded.form.ComponentList()) total += GetTextProperty(c, "Caption").size();
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * loaded.form.ComponentCount());
}
BENCHMARK(BM_GetTextPropertyByName);

void BM_GetCaptionDirect(benchmark::State& state) {
    LoadedForm loaded;
    size_t total = 0;
    for (auto _ : state)
        for (TComponent* c : loaded.form.ComponentList())
            if (auto control = dynamic_cast<TControl*>(c)) total += control->Caption().size();
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * loaded.form.ComponentCount());
}
BENCHMARK(BM_GetCaptionDirect);

void BM_SetPropertyPathByName(benchmark::State& state) {
    LoadedForm loaded;
    for (auto _ : state)
        for (TComponent* c : loaded.form.ComponentList()) SetPropertyPath(c, "Font.Charset", 134);
    state.SetItemsProcessed(state.iterations() * loaded.form.ComponentCount());
}
BENCHMARK(BM_SetPropertyPathByName);

void BM_SetFontCharsetDirect(benchmark::State& state) {
    LoadedForm loaded;
    for (auto _ : state)
        for (TComponent* c : loaded.form.ComponentList())
            if (auto control = dynamic_cast<TControl*>(c)) control->Font()->SetCharset(134);
    state.SetItemsProcessed(state.iterations() * loaded.form.ComponentCount());
}
BENCHMARK(BM_SetFontCharsetDirect);

void BM_SetPropertyPathColourName(benchmark::State& state) {
    LoadedForm loaded;
    // The first panel's edit, looked up by name once outside the loop.
    TEdit* edit = loaded.form.Find<TEdit>("ed0");
    // The colour is given as its name text, so each call also turns that text into a colour; no
    // items are reported, only time per call.
    for (auto _ : state) SetPropertyPath(edit, "Color", "clRed");
}
BENCHMARK(BM_SetPropertyPathColourName);

}  // namespace
}  // namespace kw
