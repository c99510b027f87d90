/*
 * Keeps one process-wide map from window handles to their controls, filled by RegisterWindowHandle
 * and emptied by ForgetWindowHandle. SendMessage looks the handle up and runs the control's main
 * window procedure at once, while PostMessage leaves delivery to the application's queue.
 */
#include "platform/ui/WindowHandles.h"

#include <map>

#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"

namespace kw {

namespace {
std::map<HWND, TWinControl*>& Handles() {
    // A function-local static, so the map exists before the first control registers, whatever
    // order static objects start in.
    static std::map<HWND, TWinControl*> handles;
    return handles;
}
}  // namespace

void RegisterWindowHandle(HWND handle, TWinControl* control) { Handles()[handle] = control; }

void ForgetWindowHandle(HWND handle) { Handles().erase(handle); }

TWinControl* FindControl(HWND handle) {
    auto& h = Handles();
    auto it = h.find(handle);
    return it == h.end() ? nullptr : it->second;
}

LRESULT SendMessage(HWND handle, uint32_t msg, WPARAM w, LPARAM l) {
    TWinControl* control = FindControl(handle);
    if (!control) return 0;
    TMessage m{msg, w, l, 0};
    control->MainWndProc(m);
    return m.Result;
}

void PostMessage(HWND handle, uint32_t msg, WPARAM w, LPARAM l) { Application()->PostMessage(handle, msg, w, l); }

}  // namespace kw
