/*
 * Implements the radio button that paints its own caption. SetChecked keeps at most one checked
 * TKwRadioButton per parent and raises the click. Click goes through SetChecked. PaintCaption
 * draws the caption after a mark whose width RadioMarkWidth looks up from a font-size table.
 */
#include "controls/KwRadioButton.h"

#include "platform/classes/ClassBuilder.h"

namespace kw {

int RadioMarkWidth(int fontSize) {
    struct Step {
        int upTo;
        int width;
    };
    static const Step steps[] = {{8, 17},  {15, 19}, {17, 20}, {23, 21}, {29, 23},
                                 {35, 25}, {41, 27}, {43, 29}, {60, 31}, {80, 39}};
    if (fontSize < 1) return 44;
    // The steps are searched in order and the first one whose upTo is not below the size wins:
    // size 12 gives 19, size 8 gives 17, and sizes above 80 or below 1 give 44.
    for (const Step& s : steps)
        if (fontSize <= s.upTo) return s.width;
    return 44;
}

KW_BEGIN_CLASS(TKwRadioButton, TButtonControl)
b.Prop("Caption", TypeCaption(), &TKwRadioButton::Text, &TKwRadioButton::SetText);
b.Prop("Checked", &TKwRadioButton::Checked, &TKwRadioButton::SetChecked);
b.Prop("Alignment", TypeLeftRight(), &TKwRadioButton::Alignment, &TKwRadioButton::SetAlignment);
b.Creatable();
KW_END_CLASS(TKwRadioButton)

TKwRadioButton::TKwRadioButton(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 113, 17); }

void TKwRadioButton::SetChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    // Only the checked button is a tab stop, so tabbing enters a set of buttons at its checked
    // one.
    SetTabStop(checked);
    Changed(TControlChange::State);
    Invalidate();
    // Only checking touches the siblings. Each sibling is set false, which returns before its own
    // sibling loop, so no chain of calls follows.
    if (!checked) return;
    if (Parent())
        for (TControl* sibling : Parent()->ControlList())
            if (auto other = dynamic_cast<TKwRadioButton*>(sibling); other && other != this) other->SetChecked(false);
    // Buttons read as checked from a stored form raise no click while loading.
    if (!clicksDisabled_ && !(ComponentState() & csLoading)) TButtonControl::Click();
}

void TKwRadioButton::SetAlignment(TAlignment alignment) {
    // Any alignment other than left becomes right; for example, taCenter is stored as
    // taRightJustify.
    alignment_ = alignment == taLeftJustify ? taLeftJustify : taRightJustify;
    Invalidate();
}

void TKwRadioButton::Click() { SetChecked(true); }

void TKwRadioButton::PaintCaption(TCanvas& canvas) const {
    const int x = RadioMarkWidth(Font()->Size());
    const TRect client = ClientRect();
    canvas.Brush()->SetColor(Color());
    canvas.Brush()->SetStyle(bsSolid);
    // The fill starts 4 pixels before the caption's left edge and runs 4 pixels past the client
    // area, covering the caption the platform drew.
    canvas.FillRect(Rect(client.Left + x - 4, client.Top - 4, client.Right + 4, client.Bottom + 4));
    canvas.Font()->Assign(Font());
    // A clear brush draws the text without its own background box over the fill.
    canvas.Brush()->SetStyle(bsClear);
    canvas.DrawText(Rect(client.Left + x, client.Top, client.Right, client.Bottom), Caption(),
                    tfSingleLine | tfVerticalCenter);
}

}  // namespace kw
