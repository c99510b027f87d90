/*
 * Implements the label that binds to a focus control and registers its enum and properties with
 * the class builder. Each setter that can change the outcome ends in RefreshBinding, which does
 * nothing while the component loads and runs once from Loaded. It first takes the caption from the
 * bound field, then places the label beside the control.
 */
#include "controls/DBLabel.h"

#include <algorithm>

#include "controls/BindingRule.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/data/ClientDataSet.h"

namespace kw {

// The names follow the order of the TPos values.
KW_DEFINE_ENUM(TPos, "psTop", "psLeft", "psRight", "psBottom")

KW_BEGIN_CLASS(TDBLabel, TLabel)
b.Prop("Pos", &TDBLabel::Pos, &TDBLabel::SetPos);
b.Prop("Gap", &TDBLabel::Gap, &TDBLabel::SetGap);
b.Prop("AutoAlign", &TDBLabel::AutoAlign, &TDBLabel::SetAutoAlign);
b.Prop("AutoCaption", &TDBLabel::AutoCaption, &TDBLabel::SetAutoCaption);
b.Creatable();
KW_END_CLASS(TDBLabel)

TDBLabel::TDBLabel(TComponent* owner) : TLabel(owner) { SetCaption(DesignText("挂靠标签")); }

void TDBLabel::SetFocusControl(TWinControl* control) {
    // A refused binding returns before the base setter, so the label keeps its previous control.
    if (!MayBindTo(
            *this, control, [](const TDBLabel& l) { return l.FocusControl(); },
            "不能同时有两个 DBLabel 指到同一个 Control."))
        return;
    TLabel::SetFocusControl(control);
    RefreshBinding();
}

void TDBLabel::SetPos(TPos pos) {
    if (pos == pos_) return;
    pos_ = pos;
    RefreshBinding();
}

void TDBLabel::SetGap(uint8_t gap) {
    if (gap == gap_) return;
    gap_ = gap;
    RefreshBinding();
}

void TDBLabel::SetAutoAlign(bool value) {
    autoAlign_ = value;
    RefreshBinding();
}

void TDBLabel::SetAutoCaption(bool value) {
    autoCaption_ = value;
    RefreshBinding();
}

void TDBLabel::Loaded() {
    TLabel::Loaded();
    RefreshBinding();
}

void TDBLabel::RefreshBinding() {
    // While streaming in, properties arrive one by one, so the caption and position wait for
    // Loaded.
    if (ComponentState() & csLoading) return;
    TakeFieldCaption();
    Align();
}

// The display label of the field that the control's published "DataSource"
// and "DataField" name; anything missing on the way leaves the caption.
void TDBLabel::TakeFieldCaption() {
    TWinControl* control = FocusControl();
    if (!autoCaption_ || !control) return;
    const TPropInfo* sourceProp = control->ClassInfo().FindProp("DataSource");
    const TPropInfo* fieldProp = control->ClassInfo().FindProp("DataField");
    // Both a DataSource object getter and a DataField string getter are needed; otherwise the
    // caption is left alone.
    if (!sourceProp || !sourceProp->GetObj || !fieldProp || !fieldProp->GetStr) return;
    TObject* source = sourceProp->GetObj(*control);
    if (!source) return;
    const TPropInfo* dataSetProp = source->ClassInfo().FindProp("DataSet");
    if (!dataSetProp || !dataSetProp->GetObj) return;
    // Only a TClientDataSet is searched for the field.
    auto dataSet = dynamic_cast<TClientDataSet*>(dataSetProp->GetObj(*source));
    if (!dataSet) return;
    if (TField* field = dataSet->FindField(fieldProp->GetStr(*control))) SetCaption(field->DisplayLabel());
}

void TDBLabel::Align() {
    TWinControl* fc = FocusControl();
    if (!autoAlign_ || !fc) return;
    // The label is centred vertically on the control: top 100, height 21 and label height 13 give
    // 100 + 10 - 6 = 104; equal heights align the tops.
    const int besideTop = fc->Height() == Height() ? fc->Top() : fc->Top() + fc->Height() / 2 - Height() / 2;
    switch (pos_) {
        // Coordinates are clamped at 0: a control at top 5 with label height 13 and gap 4 gives
        // max(-12, 0) = 0.
        case psTop: SetBounds(fc->Left(), std::max(fc->Top() - Height() - gap_, 0), Width(), Height()); break;
        case psLeft:
            SetBounds(std::max(fc->Left() - Width() - gap_, 0), std::max(besideTop, 0), Width(), Height());
            break;
        case psRight:
            SetBounds(std::max(fc->Left() + fc->Width() + gap_, 0), std::max(besideTop, 0), Width(), Height());
            break;
        case psBottom: SetBounds(fc->Left(), std::max(fc->Top() + fc->Height() + gap_, 0), Width(), Height()); break;
    }
}

}  // namespace kw
