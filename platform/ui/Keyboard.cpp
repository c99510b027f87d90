/*
 * Keeps one modifier state for the whole process and turns virtual key codes into the characters
 * they type and into accelerator characters for captions.
 */
#include "platform/ui/Keyboard.h"

#include <cctype>

#include "platform/classes/ClassBuilder.h"

namespace kw {

KW_DEFINE_ENUM(TShiftStateItem, "ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle", "ssDouble")

namespace {
// The state is a function-local static, so it exists before its first use and is shared by every
// caller.
TShiftState& ShiftStateStore() {
    static TShiftState state = 0;
    return state;
}
}  // namespace

TShiftState KeyboardShiftState() { return ShiftStateStore(); }
void SetKeyboardShiftState(TShiftState state) { ShiftStateStore() = state; }

char KeyToChar(uint16_t key, TShiftState shift) {
    if (shift & SS_ALT) return 0;
    if (key >= 'A' && key <= 'Z') {
        // Ctrl with a letter gives its control code; for example, Ctrl+C gives 'C' - 'A' + 1 = 3.
        if (shift & SS_CTRL) return static_cast<char>(key - 'A' + 1);
        return static_cast<char>((shift & SS_SHIFT) ? key : key - 'A' + 'a');
    }
    if (shift & SS_CTRL) return 0;
    // Digits ignore Shift: Shift+'1' still gives '1'.
    if (key >= '0' && key <= '9') return static_cast<char>(key);
    switch (key) {
        case VK_RETURN: return '\r';
        case VK_ESCAPE: return 27;
        case VK_BACK: return 8;
        case VK_TAB: return '\t';
        case VK_SPACE: return ' ';
        default: return 0;
    }
}

char AcceleratorChar(uint16_t key, TShiftState shift) {
    if (!(shift & SS_ALT) || (shift & SS_CTRL)) return 0;
    if (key >= 'A' && key <= 'Z') return static_cast<char>(key - 'A' + 'a');
    if (key >= '0' && key <= '9') return static_cast<char>(key);
    return 0;
}

bool IsAccel(char ch, const std::string& caption) {
    // The loop stops one character short of the end, so a trailing "&" names nothing. Only the
    // first single "&" decides; for example, "Save && &Quit" answers 'q'.
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] != '&')
            return std::toupper(static_cast<unsigned char>(caption[i + 1])) ==
                   std::toupper(static_cast<unsigned char>(ch));
        ++i;  // "&&": a plain "&"
    }
    return false;
}

}  // namespace kw
