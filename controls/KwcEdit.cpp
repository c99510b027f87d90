/*
 * Implements the labelled edits. EditLabelPlace computes the label's corner for each position. The
 * registrations publish the label and button properties. TKwDBEdit fills its label from the field
 * at design time. TKwBtnDBEdit owns a glyph button and lists it among its companions, so the
 * template moves, reparents, enables and hides the button together with the edit.
 */
#include "controls/KwcEdit.h"

#include "controls/LookupRequest.h"
#include "platform/classes/ClassBuilder.h"

namespace kw {

KW_DEFINE_ENUM(TLabelPosition, "lpAbove", "lpBelow", "lpLeft", "lpRight")

TPoint EditLabelPlace(const TRect& edit, TSize label, TLabelPosition position, int spacing) {
    switch (position) {
        case lpAbove: return {edit.Left, edit.Top - label.cy - spacing};
        case lpBelow: return {edit.Left, edit.Bottom + spacing};
        // For example, an edit at (100,50)-(200,71) with a 40×13 label and spacing 4 puts the
        // label at (56, 54): 100-40-4 and 50+(21-13)/2.
        case lpLeft: return {edit.Left - label.cx - spacing, edit.Top + (edit.Height() - label.cy) / 2};
        case lpRight: return {edit.Right + spacing, edit.Top + (edit.Height() - label.cy) / 2};
    }
    // Reached only for a value outside the four positions; the label then sits on the edit's top
    // left corner.
    return {edit.Left, edit.Top};
}

namespace {

// The published properties of the label of a labelled edit.
template <class C>
void PublishLabel(TClassBuilder<C>& b) {
    // The published Caption of these edits is the label's caption.
    b.Prop("Caption", &C::LabelCaption, &C::SetLabelCaption);
    b.Prop("LabelPosition", &C::LabelPosition, &C::SetLabelPosition);
    b.Prop("LabelSpacing", &C::LabelSpacing, &C::SetLabelSpacing);
}

}  // namespace

// ---------------------------------------------------------------- TKwEdit

KW_BEGIN_CLASS(TKwEdit, TEdit)
PublishLabel(b);
b.Creatable();
KW_END_CLASS(TKwEdit)

TKwEdit::TKwEdit(TComponent* owner) : TLabelledEdit<TEdit>(owner) {}

// ---------------------------------------------------------------- TKwDBEdit

KW_BEGIN_CLASS(TKwDBEdit, TDBEdit)
PublishLabel(b);
b.Creatable();
KW_END_CLASS(TKwDBEdit)

TKwDBEdit::TKwDBEdit(TComponent* owner) : TLabelledEdit<TDBEdit>(owner) {}

void TKwDBEdit::SetDataField(const std::string& name) {
    TLabelledEdit<TDBEdit>::SetDataField(name);
    // At run time the label keeps its stored caption.
    if (!(ComponentState() & csDesigning)) return;
    // Without a field for the name, the label is left as it was.
    if (TField* field = Field()) SetLabelCaption(field->DisplayLabel());
}

// ---------------------------------------------------------------- TKwBtnDBEdit

KW_BEGIN_CLASS(TKwBtnDBEdit, TKwDBEdit)
b.Prop("ButtonSpacing", &TKwBtnDBEdit::ButtonSpacing, &TKwBtnDBEdit::SetButtonSpacing);
b.Prop("GlyphIndex", &TKwBtnDBEdit::GlyphIndex, &TKwBtnDBEdit::SetGlyphIndex);
b.Prop("ButtonHint", &TKwBtnDBEdit::ButtonHint, &TKwBtnDBEdit::SetButtonHint);
b.Event("OnDialog", "TNotifyEvent", &TKwBtnDBEdit::OnDialog);
b.Creatable();
KW_END_CLASS(TKwBtnDBEdit)

TKwBtnDBEdit::TKwBtnDBEdit(TComponent* owner) : TKwDBEdit(owner) {
    // The edit owns the button, so the button's destruction reaches Notification, which clears
    // button_.
    button_ = new TGSpeedButton(this);
    button_->SetName("F2Button");
    button_->SetFlat(true);
    button_->SetGlyphIndex(8);
    button_->OnClick = TNotifyEvent::Of<&TKwBtnDBEdit::ButtonClick>(this);
    // Placed against the edit's initial bounds here; every later SetBounds places it again through
    // PlaceCompanions.
    PlaceButton();
}

void TKwBtnDBEdit::SetButtonSpacing(int spacing) {
    buttonSpacing_ = spacing;
    PlaceButton();
}

void TKwBtnDBEdit::SetGlyphIndex(int n) {
    // Once the button is gone, the setters do nothing and the getters answer 0 or an empty hint.
    if (button_) button_->SetGlyphIndex(n);
}

void TKwBtnDBEdit::SetButtonHint(const std::string& hint) {
    if (button_) button_->SetHint(hint);
}

std::vector<TControl*> TKwBtnDBEdit::Companions() const {
    std::vector<TControl*> companions = TKwDBEdit::Companions();
    if (button_) companions.push_back(button_);
    return companions;
}

void TKwBtnDBEdit::PlaceCompanions() {
    TKwDBEdit::PlaceCompanions();
    PlaceButton();
}

void TKwBtnDBEdit::PlaceButton() {
    if (!button_) return;
    // An edit at left 10, width 100 and height 21 with spacing 2 gets its button at x 112, 21
    // pixels square.
    button_->SetBounds(Left() + Width() + buttonSpacing_, Top(), Height(), Height());
}

void TKwBtnDBEdit::ButtonClick(TObject*) {
    // An OnDialog handler replaces the lookup request entirely.
    if (OnDialog) {
        OnDialog(this);
        return;
    }
    RequestLookupFor(*this);
}

void TKwBtnDBEdit::Notification(TComponent* component, TOperation operation) {
    TKwDBEdit::Notification(component, operation);
    // Clearing button_ makes every later access see no button.
    if (operation == opRemove && component == button_) button_ = nullptr;
}

}  // namespace kw
