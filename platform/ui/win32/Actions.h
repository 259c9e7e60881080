// A user's actions on native windows, for the scenario runner under Wine. Each checks what the user
// could reach as the system shows it (IsWindowVisible, IsWindowEnabled of the control and every
// window around it, the modal window the window owns), then sends the control what the user's
// gesture makes the system send: BM_CLICK; typing as the edit's own replacement of its selection;
// mouse presses and releases where the control itself decides what a click does (list rows, tree
// nodes and their check boxes, toolbar buttons, a splitter's drag); the notifications a double or
// right click, a combo box choice, a date or a tab page send the parent; the close box's
// WM_SYSCOMMAND. A window that ignores these ignores the user.
#pragma once

#include "UserActions.h"

namespace win32forms {

// The actions on the installed Win32 backend's windows.
ui::UserActions& userActions();

} // namespace win32forms
