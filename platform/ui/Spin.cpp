/*
 * A spin edit holding a whole number that lives only as the edit's text. Value parses the text
 * each time it is read, and SetValue writes back a clamped number. Up and down steps, from
 * UpClick, DownClick or the arrow keys, read Value, add or subtract Increment and store the result
 * through SetValue, so every path goes through CheckValue. KeyPress filters characters before the
 * base edit inserts them.
 */
#include "platform/ui/Spin.h"

#include "platform/ui/Backend.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/core/SysUtils.h"

namespace kw {

KW_BEGIN_CLASS(TSpinEdit, TCustomEdit)
b.Prop("Value", &TSpinEdit::Value, &TSpinEdit::SetValue);
b.Prop("MinValue", &TSpinEdit::MinValue, &TSpinEdit::SetMinValue);
b.Prop("MaxValue", &TSpinEdit::MaxValue, &TSpinEdit::SetMaxValue);
b.Prop("Increment", &TSpinEdit::Increment, &TSpinEdit::SetIncrement);
b.Prop("EditorEnabled", &TSpinEdit::EditorEnabled, &TSpinEdit::SetEditorEnabled);
b.Prop("MaxLength", &TSpinEdit::MaxLength, &TSpinEdit::SetMaxLength);
b.Prop("ReadOnly", &TSpinEdit::ReadOnly, &TSpinEdit::SetReadOnly);
b.Prop("ImeName", TypeImeName(), &TSpinEdit::ImeName, &TSpinEdit::SetImeName);
b.Event("OnChange", "TNotifyEvent", &TSpinEdit::OnChange);
b.Creatable();
KW_END_CLASS(TSpinEdit)

TSpinEdit::TSpinEdit(TComponent* owner) : TCustomEdit(owner) {
    SetText("0");
    SetWidth(121);
}

int TSpinEdit::CheckValue(int value) const {
    // Clamping is off while MinValue equals MaxValue, which holds for the default 0 and 0.
    // std::max keeps the range valid when MaxValue is below MinValue: with min 10 and max 5, every
    // value becomes 10.
    if (maxValue_ != minValue_) value = std::clamp(value, minValue_, std::max(minValue_, maxValue_));
    return value;
}

int TSpinEdit::Value() const {
    int v;
    // Text that does not parse, such as "abc" or an empty string, reads as MinValue before
    // clamping.
    if (!TryStrToInt(Trim(Text()), v)) v = minValue_;
    return CheckValue(v);
}

void TSpinEdit::SetValue(int value) { SetText(IntToStr(CheckValue(value))); }

void TSpinEdit::UpClick() {
    if (ReadOnly()) {
        Backend().Beep();
        return;
    }
    // A read-only spin edit beeps instead of stepping. The step works on the already clamped
    // Value, so "99" with MaxValue 50 and Increment 1 becomes 50, not 100.
    SetValue(Value() + increment_);
}

void TSpinEdit::DownClick() {
    if (ReadOnly()) {
        Backend().Beep();
        return;
    }
    SetValue(Value() - increment_);
}

void TSpinEdit::KeyDown(uint16_t& key, TShiftState shift) {
    if (key == VK_UP) {
        UpClick();
        key = 0;
    } else if (key == VK_DOWN) {
        DownClick();
        key = 0;
    } else {
        TCustomEdit::KeyDown(key, shift);
    }
}

void TSpinEdit::KeyPress(char& ch) {
    unsigned char c = static_cast<unsigned char>(ch);
    bool valid = (ch >= '0' && ch <= '9') || ch == '+' || ch == '-' || ch == FormatSettings().DecimalSeparator ||
                 (c < 32 && ch != '\r');
    // Control characters other than Enter still pass, so backspace and the clipboard shortcuts
    // reach the base edit. With EditorEnabled off, only those control characters pass.
    if (!valid || (!editorEnabled_ && c >= 32)) {
        ch = 0;
        Backend().Beep();
        return;
    }
    TCustomEdit::KeyPress(ch);
}

}  // namespace kw
