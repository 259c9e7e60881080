// A user's actions on native windows, for the scenario runner under Wine. Each checks what the user
// could reach as the system shows it (IsWindowVisible, IsWindowEnabled of the control and every
// window around it, the modal window the window owns), then sends the control what the user's
// gesture makes the system send: BM_CLICK, typing as the edit's own replacement of its selection,
// the list and tree controls' state messages with the notifications they send their parent, mouse
// messages where only the control knows where a click falls (toolbar buttons, a splitter's drag),
// the close box's WM_SYSCOMMAND. A window that ignores these ignores the user.
#pragma once

#include "UserActions.h"

namespace win32forms {

// The actions on the installed Win32 backend's windows.
ui::UserActions& userActions();

} // namespace win32forms
