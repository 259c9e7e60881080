#include "Splitter.h"

#include "Backend.h"

#include <windowsx.h>

namespace win32forms {

namespace {
constexpr wchar_t splitterClass[] = L"TaskFormsSplitter";

HWND createSplitter(const Context& c, WNDPROC procedure) {
    static const bool registered = registerWindowClass(splitterClass, procedure);
    return registered ? createChild(c, splitterClass, 0) : nullptr;
}
} // namespace

Splitter::Splitter(const Context& c)
    : ControlBase(c, createSplitter(c, procedure)), acrossX_(c.spec.options & forms::Vertical) {
    SetWindowLongPtrW(live(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

LRESULT CALLBACK Splitter::procedure(HWND h, UINT message, WPARAM w, LPARAM l) {
    auto* splitter = reinterpret_cast<Splitter*>(GetWindowLongPtrW(h, GWLP_USERDATA));
    return splitter && splitter->live() ? splitter->onMessage(message, w, l)
                                        : DefWindowProcW(h, message, w, l);
}

POINT Splitter::inParent(LPARAM l) const {
    POINT p{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    MapWindowPoints(live(), GetParent(live()), &p, 1);
    return p;
}

void Splitter::moveLine(int edge) {
    RECT r;
    GetWindowRect(live(), &r);
    MapWindowPoints(nullptr, GetParent(live()), reinterpret_cast<POINT*>(&r), 2);
    if (acrossX_)
        OffsetRect(&r, edge - r.left, 0);
    else
        OffsetRect(&r, 0, edge - r.top);
    if (!line_)
        line_ = CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_GRAYRECT, 0, 0, 0, 0,
                                GetParent(live()), nullptr, moduleInstance(), nullptr);
    SetWindowPos(line_, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOACTIVATE);
    UpdateWindow(GetParent(live()));
}

void Splitter::endDrag() {
    if (line_) DestroyWindow(line_);
    line_ = nullptr;
}

LRESULT Splitter::onMessage(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_SETCURSOR:
        SetCursor(LoadCursorW(nullptr, acrossX_ ? IDC_SIZEWE : IDC_SIZENS));
        return TRUE;
    case WM_LBUTTONDOWN:
        grabOffset_ = acrossX_ ? GET_X_LPARAM(l) : GET_Y_LPARAM(l);
        SetCapture(live());
        moveLine(along(inParent(l)) - grabOffset_);
        return 0;
    case WM_MOUSEMOVE:
        if (line_) moveLine(along(inParent(l)) - grabOffset_);
        return 0;
    case WM_LBUTTONUP:
        if (!line_) return 0;
        endDrag();
        ReleaseCapture();
        raise(onMoved, dpi::toDesign(along(inParent(l)) - grabOffset_));
        return 0;
    case WM_CAPTURECHANGED:
        endDrag();
        return 0;
    case WM_ERASEBKGND:
        if (HBRUSH brush = colors(reinterpret_cast<HDC>(w), WM_CTLCOLORSTATIC)) {
            RECT r;
            GetClientRect(live(), &r);
            FillRect(reinterpret_cast<HDC>(w), &r, brush);
            return TRUE;
        }
        break;
    }
    return DefWindowProcW(live(), message, w, l);
}

} // namespace win32forms
