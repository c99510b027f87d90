// Fuzz target: stored value texts of condition schemes, as a scheme read
// from the server gives them. Any bytes restore into a form with a control
// of every kind, or stop the restore, without a fault, and the form's
// conditions are then written out again; that text, restored and written
// once more, is the same.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "controls/SelectPnl.h"
#include "forms/base/BaseGene.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Mask.h"
#include "platform/ui/StdCtrls.h"

namespace {

using namespace kw;

constexpr const char* Properties =
    "edName.text;cbKind.itemindex;rgOrder.itemindex;chkOpen.checked;spRange.style;spList.style;spDates.style;"
    "meDay.text;meMonth.text;";

template <class T>
T* Place(TfrmBaseGene* form, const char* name) {
    auto* control = new T(form);
    control->SetName(name);
    control->SetParent(form->tsOption1);
    return control;
}

TfrmBaseGene* Form() {
    static TfrmBaseGene* form = [] {
        ::setenv("KWT_REGISTRY", "/nonexistent/none.reg", 1);
        auto* created = CreateForm<TfrmBaseGene>(nullptr);
        Place<TEdit>(created, "edName");
        Place<TComboBox>(created, "cbKind")->Items()->SetText("A\nB\nC");
        Place<TRadioGroup>(created, "rgOrder")->Items()->SetText("Up\nDown");
        Place<TCheckBox>(created, "chkOpen");
        Place<TSelectPanel>(created, "spRange");
        Place<TSelectPanel>(created, "spList")->SetStyle(sp_Discrete);
        Place<TSelectPanel>(created, "spDates");
        Place<TMaskEdit>(created, "meDay");
        Place<TMaskEdit>(created, "meMonth");
        created->SetDateFields("spDates,meDay");
        created->YearMonthFields = "meMonth";
        return created;
    }();
    return form;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TfrmBaseGene* form = Form();
    const std::string values(reinterpret_cast<const char*>(data), size);
    form->RestoreScheme(Properties, values);
    // What the form writes restores to the same conditions: written again,
    // it is the same text.
    const std::string written = form->BuildValueText(Properties);
    form->RestoreScheme(Properties, written);
    if (form->BuildValueText(Properties) != written) {
        std::fprintf(stderr, "the written value text does not restore to itself\n");
        std::abort();
    }
    return 0;
}
