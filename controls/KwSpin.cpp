/*
 * Implements a spin edit whose Change cuts a character when a sign appears after the first
 * position, and raises no change event while the text is blank.
 */
#include "controls/KwSpin.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/core/SysUtils.h"

namespace kw {

KW_BEGIN_CLASS(TKwSpinEdit, TSpinEdit)
b.Creatable();
KW_END_CLASS(TKwSpinEdit)

TKwSpinEdit::TKwSpinEdit(TComponent* owner) : TSpinEdit(owner) {}

void TKwSpinEdit::Change() {
    std::string text = Text();
    bool cut = false;
    for (char sign : {'+', '-'})
        if (text.size() > 1 && text.find(sign, 1) != std::string::npos) {
            // The last character goes, whatever it is. SetText enters Change again, so "-1-2"
            // becomes "-1-" and then "-1".
            text.pop_back();
            cut = true;
        }
    if (cut) {
        SetText(text);  // the change of the shortened text is raised from there
        return;
    }
    if (!Trim(text).empty()) TSpinEdit::Change();
}

}  // namespace kw
