/*
 * Implements a flat speed button bound to one control and registers its properties. Binding goes
 * through the shared one-per-target rule, asks for a free notification that clears the binding
 * when the control goes away, and places the button as a square to the control's right; a click
 * asks for a lookup on that control.
 */
#include "controls/F2Button.h"

#include "controls/BindingRule.h"
#include "controls/LookupRequest.h"
#include "platform/classes/ClassBuilder.h"

namespace kw {

KW_BEGIN_CLASS(TF2Button, TGSpeedButton)
b.Prop("F2Control", &TF2Button::F2Control, &TF2Button::SetF2Control);
b.Prop("AutoAlign", &TF2Button::AutoAlign, &TF2Button::SetAutoAlign);
b.Prop("Gap", &TF2Button::Gap, &TF2Button::SetGap);
b.Creatable();
KW_END_CLASS(TF2Button)

TF2Button::TF2Button(TComponent* owner) : TGSpeedButton(owner) {
    SetGlyphIndex(8);
    SetFlat(true);
}

void TF2Button::SetF2Control(TWinControl* control) {
    if (!MayBindTo(
            *this, control, [](const TF2Button& b) { return b.F2Control(); },
            "不能同时有两个 F2Button 指到同一个 Edit."))
        return;
    f2Control_ = control;
    // With the free notification, Notification clears f2Control_ when the control is removed.
    if (control) control->FreeNotification(this);
    AlignToControl();
}

void TF2Button::SetAutoAlign(bool value) {
    autoAlign_ = value;
    AlignToControl();
}

void TF2Button::SetGap(uint8_t gap) {
    if (gap == gap_) return;
    gap_ = gap;
    AlignToControl();
}

void TF2Button::AlignToControl() {
    if (!autoAlign_ || !f2Control_) return;
    const TWinControl& c = *f2Control_;
    // The button is square with the control's height: a control at left 10 and width 100 with gap
    // 4 puts it at left 114.
    SetBounds(c.Left() + c.Width() + gap_, c.Top(), c.Height(), c.Height());
}

void TF2Button::Click() {
    TGSpeedButton::Click();
    // After the base click, an unbound button or a disabled control ends the click here.
    if (!f2Control_ || !f2Control_->Enabled()) return;
    RequestLookupFor(*f2Control_);
}

void TF2Button::Notification(TComponent* component, TOperation operation) {
    TGSpeedButton::Notification(component, operation);
    if (operation == opRemove && component == f2Control_) f2Control_ = nullptr;
}

}  // namespace kw
