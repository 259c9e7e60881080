#include "ControlBase.h"

#include "Backend.h"

namespace win32forms {

HWND createChild(const Context& c, const wchar_t* className, DWORD style, DWORD exStyle) {
    const forms::ControlSpec& s = c.spec;
    if (!(s.options & forms::Hidden)) style |= WS_VISIBLE;
    if (s.options & forms::Disabled) style |= WS_DISABLED;
    const forms::Rect r = dpi::toScreen(s.rect);
    POINT at{r.left, r.top};
    if (c.layoutParent) MapWindowPoints(c.layoutParent, c.parent, &at, 1);
    HWND h = CreateWindowExW(exStyle, className, wide(s.text).c_str(), WS_CHILD | WS_CLIPSIBLINGS | style,
                             at.x, at.y, r.width, r.height, c.parent, nullptr, moduleInstance(), nullptr);
    if (h) SendMessageW(h, WM_SETFONT, WPARAM(formFont(c.backend, s.fontFamily)), FALSE);
    return h;
}

void enrolNative(Backend& b, HWND h, Peer* p) {
    b.enrol(h, p);
}

void forgetNative(Backend& b, HWND h) {
    b.forget(h);
}

HFONT formFont(Backend& b, const std::string& family) {
    forms::Font f;
    if (!family.empty()) f.family = family;
    return b.font(f);
}

HFONT chosenFont(Backend& b, const forms::Font& f) {
    return b.font(f);
}

} // namespace win32forms
