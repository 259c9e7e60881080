#include "RadioButton.h"

#include "forms/Keyboard.h"

namespace win32forms {

namespace {
bool isRadio(HWND h) {
    return SendMessageW(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON;
}

bool parentHasRadio(HWND parent) {
    for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        if (isRadio(h)) return true;
    return false;
}

DWORD groupStyle(const Context& c) {
    return parentHasRadio(c.parent) ? 0 : WS_GROUP;
}
} // namespace

RadioButton::RadioButton(const Context& c)
    : ControlBase(c, createChild(c, L"BUTTON", BS_AUTORADIOBUTTON | WS_TABSTOP | groupStyle(c))),
      pictureOnly_(c.spec.text.empty()),
      spoken_(wide(forms::keyboard::accessibleName(c.window.form(), c.spec))) {}

bool RadioButton::checked() const {
    return live() && SendMessageW(live(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void RadioButton::setChecked(bool c) {
    HWND self = live();
    if (!self) return;
    if (c)
        for (HWND h = GetWindow(GetParent(self), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
            if (h != self && isRadio(h)) SendMessageW(h, BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessageW(self, BM_SETCHECK, c ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The system's button shows a picture in place of its caption: a radio button without a caption
// takes it (the line styles), one with a caption keeps the caption.
void RadioButton::setPicture(const std::string& png) {
    if (!live()) return;
    Bitmap next = atScreenSize(pictureFrom(png));
    const LONG style = GetWindowLongW(live(), GWL_STYLE);
    const bool bitmap = next && pictureOnly_;
    SetWindowLongW(live(), GWL_STYLE, bitmap ? style | BS_BITMAP : style & ~BS_BITMAP);
    SendMessageW(live(), BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(next.get()));
    // The picture is drawn in place of the caption; a screen reader still reads the caption, which
    // says what the picture shows.
    if (bitmap) SetWindowTextW(live(), spoken_.c_str());
    redraw();
    picture_ = std::move(next);
}

void RadioButton::command(WORD code) {
    if (code == BN_CLICKED) raise(onClick);
}

} // namespace win32forms
