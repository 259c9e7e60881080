#include "Label.h"

namespace win32forms {

Label::Label(const Context& c)
    : ControlBase(c, createChild(c, L"STATIC", SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE,
                                 c.spec.kind == forms::Kind::TransparentLabel ? WS_EX_TRANSPARENT : 0)) {}

// A transparent label paints no background: its parent repaints what the old text covered.
void Label::setText(std::string_view t) {
    ControlBase::setText(t);
    if (!transparent() || !live()) return;
    RECT r;
    GetWindowRect(live(), &r);
    HWND parent = GetParent(live());
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    InvalidateRect(parent, &r, TRUE);
}

void Label::setBackColor(forms::Color c) {
    if (!transparent()) ControlBase::setBackColor(c);
}

HBRUSH Label::colors(HDC dc, UINT message) {
    if (!transparent()) return ControlBase::colors(dc, message);
    if (textColor()) SetTextColor(dc, *textColor());
    SetBkMode(dc, TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

} // namespace win32forms
