#include "Button.h"

namespace win32forms {

Button::Button(const Context& c) : ControlBase(c, createChild(c, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP)) {}

void Button::command(WORD code) {
    if (code == BN_CLICKED) raise(onClick);
}

} // namespace win32forms
