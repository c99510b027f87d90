// Window handles: which control a handle belongs to, and the messages sent
// or posted to a handle.
#pragma once

#include <cstdint>

#include "platform/classes/Messages.h"

namespace kw {

class TWinControl;

// Routes a message to the control of a window handle (0 when there is none)
// through its main window procedure, so exceptions reach the application.
LRESULT SendMessage(HWND handle, uint32_t msg, WPARAM w, LPARAM l);
// Queues a message for the handle; Application.ProcessMessages delivers it
// when the window still exists.
void PostMessage(HWND handle, uint32_t msg, WPARAM w, LPARAM l);
TWinControl* FindControl(HWND handle);
// A control records its handle when the backend makes it and forgets it when
// the handle goes.
void RegisterWindowHandle(HWND handle, TWinControl* control);
void ForgetWindowHandle(HWND handle);

}  // namespace kw
