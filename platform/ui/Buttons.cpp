/*
 * Implements glyph buttons and speed buttons and registers their published properties with the
 * class builder. Each holds a TButtonGlyph, which owns a bitmap of its own; the glyph setters
 * forward to it and then repaint. A TBitBtn kind presets the caption, modal result and default and
 * cancel flags, and bkClose also closes the parent form after the inherited click. Speed buttons
 * under one parent that share a nonzero GroupIndex act as a radio group: putting one down clears
 * the others, and AllowAllUp is kept the same across the group.
 */
#include "platform/ui/Buttons.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/ui/Forms.h"

namespace kw {

KW_DEFINE_ENUM(TBitBtnKind, "bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose", "bkAbort", "bkRetry",
               "bkIgnore", "bkAll")
KW_DEFINE_ENUM(TButtonLayout, "blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom")

TButtonGlyph::TButtonGlyph() : glyph_(new TBitmap) {}
// The bitmap made in the constructor is owned and deleted here. SetGlyph assigns into it rather
// than keeping the caller's pointer.
TButtonGlyph::~TButtonGlyph() { delete glyph_; }

void TButtonGlyph::SetGlyph(const TBitmap* glyph) {
    glyph_->Assign(glyph);
    // The cell count is taken from the shape only when the width is an exact multiple of the
    // height. 64x16 gives 4 cells. 80x16 gives 5, which is out of range and falls back to 1. Any
    // other shape leaves NumGlyphs unchanged.
    if (glyph_->Height() > 0 && glyph_->Width() % glyph_->Height() == 0) {
        int cells = glyph_->Width() / glyph_->Height();
        if (cells > 4) cells = 1;
        numGlyphs_ = cells;
    }
}

// Kept within 1..4, the cells a glyph strip holds.
void TButtonGlyph::SetNumGlyphs(int n) { numGlyphs_ = std::clamp(n, 1, 4); }

// ---------------------------------------------------------------- TBitBtn

KW_BEGIN_CLASS(TBitBtn, TButton)
b.Object("Glyph", &TBitBtn::Glyph, &TBitBtn::SetGlyph);
b.Prop("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs);
b.Prop("Kind", &TBitBtn::Kind, &TBitBtn::SetKind);
b.Prop("Layout", &TBitBtn::Layout, &TBitBtn::SetLayout);
b.Prop("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin);
b.Prop("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing);
b.Creatable();
KW_END_CLASS(TBitBtn)

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner) {}

void TBitBtn::SetGlyph(TBitmap* glyph) {
    glyph_.SetGlyph(glyph);
    Invalidate();
}

void TBitBtn::SetNumGlyphs(int n) {
    glyph_.SetNumGlyphs(n);
    Invalidate();
}

void TBitBtn::SetKind(TBitBtnKind kind) {
    kind_ = kind;
    if (kind == bkCustom) return;
    // Both tables are indexed by the kind's value, so their order must match TBitBtnKind.
    static const char* const captions[] = {"",       "OK",    "Cancel", "&Help",   "&Yes", "&No",
                                           "&Close", "Abort", "&Retry", "&Ignore", "&All"};
    static const TModalResult results[] = {mrNone, mrOk,    mrCancel, mrNone,   mrYes, mrNo,
                                           mrNone, mrAbort, mrRetry,  mrIgnore, mrAll};
    // While loading, a caption already read from the stream is kept; at any other time the kind's
    // caption replaces it.
    if (!(ComponentState() & csLoading) || Caption().empty()) SetCaption(captions[kind]);
    SetModalResult(results[kind]);
    // Default and cancel are recomputed on every call, so switching kind clears flags set by an
    // earlier kind.
    SetDefault(kind == bkOK || kind == bkYes);
    SetCancel(kind == bkCancel || kind == bkNo);
}

void TBitBtn::Click() {
    // The inherited click runs first, so OnClick handlers still see the form open before bkClose
    // closes it.
    TButton::Click();
    if (kind_ == bkClose)
        if (TCustomForm* form = GetParentForm(this)) form->Close();
}

// ---------------------------------------------------------------- TSpeedButton

KW_BEGIN_CLASS(TSpeedButton, TGraphicControl)
b.Message<&TSpeedButton::CMDialogChar>(CM_DIALOGCHAR);
b.Prop("Caption", TypeCaption(), &TSpeedButton::Text, &TSpeedButton::SetText);
b.Object("Glyph", &TSpeedButton::Glyph, &TSpeedButton::SetGlyph);
b.Prop("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs);
b.Prop("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat);
b.Prop("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp);
b.Prop("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex);
b.Prop("Down", &TSpeedButton::Down, &TSpeedButton::SetDown);
b.Prop("Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout);
b.Prop("Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin);
b.Prop("Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing);
b.Prop("Transparent", &TSpeedButton::Transparent, &TSpeedButton::SetTransparent);
b.Creatable();
KW_END_CLASS(TSpeedButton)

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 23, 22); }

void TSpeedButton::SetGlyph(TBitmap* glyph) {
    glyph_.SetGlyph(glyph);
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(int n) {
    glyph_.SetNumGlyphs(n);
    Invalidate();
}

void TSpeedButton::SetDown(bool down) {
    // Without a group a speed button cannot stay down. A down button refuses to come up unless
    // AllowAllUp is set, and going down clears the rest of the group.
    if (groupIndex_ == 0) down = false;
    if (down == down_) return;
    if (down_ && !allowAllUp_) return;
    down_ = down;
    if (down) UpdateExclusive();
    Invalidate();
}

void TSpeedButton::SetGroupIndex(int g) {
    groupIndex_ = g;
    // Leaving the group forces the button up. A button that stays down in a new group clears that
    // group's other buttons.
    if (g == 0) down_ = false;
    UpdateExclusive();
}

void TSpeedButton::SetAllowAllUp(bool a) {
    allowAllUp_ = a;
    if (!Parent() || groupIndex_ == 0) return;
    // The setting is copied to every other button of the same group under the same parent.
    for (TControl* c : Parent()->ControlList())
        if (auto s = dynamic_cast<TSpeedButton*>(c); s && s != this && s->groupIndex_ == groupIndex_)
            s->allowAllUp_ = a;
}

void TSpeedButton::UpdateExclusive() {
    // Siblings are cleared through down_ directly, because SetDown on a down sibling would refuse
    // while AllowAllUp is false.
    if (!Parent() || groupIndex_ == 0 || !down_) return;
    for (TControl* c : Parent()->ControlList())
        if (auto s = dynamic_cast<TSpeedButton*>(c); s && s != this && s->groupIndex_ == groupIndex_) {
            s->down_ = false;
            s->Invalidate();
        }
}

void TSpeedButton::Click() {
    // An up grouped button goes down when clicked, and a down one comes up only with AllowAllUp.
    // Ungrouped buttons only fire the inherited click.
    if (groupIndex_ != 0) {
        if (!down_)
            SetDown(true);
        else if (allowAllUp_)
            SetDown(false);
    }
    TGraphicControl::Click();
}

void TSpeedButton::CMDialogChar(TMessage& m) {
    // The accelerator is ignored when the button is disabled or hidden, or its parent is missing
    // or can't take focus. A Result of 1 reports the character as consumed.
    const bool reachable = Enabled() && Visible() && Parent() && Parent()->CanFocus();
    if (!reachable || !IsAccel(static_cast<char>(m.WParam), Caption())) return;
    Click();
    m.Result = 1;
}

}  // namespace kw
