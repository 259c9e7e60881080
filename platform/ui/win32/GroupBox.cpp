#include "GroupBox.h"

#include "Backend.h"
#include "Window.h"

namespace win32forms {

GroupBox::GroupBox(const Context& c) : ControlBase(c, createPanel(c)) {
    const forms::Rect r = dpi::toScreen(c.spec.rect);
    frame_ = CreateWindowExW(0, L"BUTTON", wide(c.spec.text).c_str(),
                             WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_GROUPBOX, 0, 0, r.width, r.height,
                             live(), nullptr, moduleInstance(), nullptr);
    SendMessageW(frame_, WM_SETFONT, WPARAM(formFont(c.backend, c.spec.fontFamily)), FALSE);
    enrolNative(c.backend, frame_, this);
}

// The frame lies beneath the controls it holds, which clip it.
void GroupBox::childAdded() {
    SetWindowPos(frame_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

std::string GroupBox::text() const {
    return live() ? windowText(frame_) : std::string();
}

void GroupBox::setText(std::string_view t) {
    if (live()) setWindowText(frame_, t);
}

void GroupBox::setFont(const forms::Font& f) {
    if (live()) SendMessageW(frame_, WM_SETFONT, WPARAM(chosenFont(backend(), f)), TRUE);
}

void GroupBox::setCaptionColor(forms::Color c) {
    captionColor_ = c;
    if (live()) InvalidateRect(frame_, nullptr, TRUE);
}

void GroupBox::setRect(const forms::Rect& r) {
    ControlBase::setRect(r);
    const forms::Rect s = dpi::toScreen(r);
    if (live()) MoveWindow(frame_, 0, 0, s.width, s.height, TRUE);
}

HBRUSH GroupBox::colors(HDC dc, UINT message) {
    HBRUSH brush = ControlBase::colors(dc, message);
    if (!captionColor_) return brush;
    SetTextColor(dc, *captionColor_);
    if (brush) return brush;
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
}

void GroupBox::detach() {
    if (live()) forgetNative(backend(), frame_);
    ControlBase::detach();
}

} // namespace win32forms
