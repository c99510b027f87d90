// Keyboard: the modifier keys held down, virtual key codes, the character a
// key types and caption accelerators ("&File" answers Alt+F).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/classes/TypInfo.h"

namespace kw {

enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
KW_DECLARE_ENUM(TShiftStateItem)
using TShiftState = uint32_t;
inline constexpr TShiftState Shift(std::initializer_list<TShiftStateItem> items) {
    TShiftState s = 0;
    for (auto i : items) s |= 1u << i;
    return s;
}
inline constexpr TShiftState SS_SHIFT = 1u << ssShift;
inline constexpr TShiftState SS_ALT = 1u << ssAlt;
inline constexpr TShiftState SS_CTRL = 1u << ssCtrl;

// Virtual key codes.
inline constexpr uint16_t VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18,
                          VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36,
                          VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46,
                          VK_F1 = 112, VK_F2 = 113, VK_F3 = 114, VK_F4 = 115, VK_F5 = 116, VK_F6 = 117, VK_F7 = 118,
                          VK_F8 = 119, VK_F9 = 120, VK_F10 = 121, VK_F11 = 122, VK_F12 = 123;

// The modifier keys held down, as the platform's key state reports them.
// Input simulation sets it while it delivers a key.
TShiftState KeyboardShiftState();
void SetKeyboardShiftState(TShiftState state);
// The character a key press types (0 for none).
char KeyToChar(uint16_t key, TShiftState shift);
// The accelerator character of Alt + a letter or digit (the letter in lower
// case); 0 for any other key.
char AcceleratorChar(uint16_t key, TShiftState shift);
// Whether ch is the accelerator of a caption: the character after a single
// "&" ("&&" stands for "&" itself), compared without regard to case.
bool IsAccel(char ch, const std::string& caption);

}  // namespace kw
