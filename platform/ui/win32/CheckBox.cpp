#include "CheckBox.h"

namespace win32forms {

CheckBox::CheckBox(const Context& c)
    : ControlBase(c, createChild(c, L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP)) {}

bool CheckBox::checked() const {
    return live() && SendMessageW(live(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CheckBox::setChecked(bool c) {
    if (live()) SendMessageW(live(), BM_SETCHECK, c ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckBox::command(WORD code) {
    if (code == BN_CLICKED) raise(onClick);
}

} // namespace win32forms
