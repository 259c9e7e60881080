#include "Subclass.h"

namespace win32forms {

namespace {
constexpr wchar_t hookProperty[] = L"TaskFormsHook";

Subclass* hookOf(HWND h) {
    return static_cast<Subclass*>(GetPropW(h, hookProperty));
}
} // namespace

Subclass::Subclass(HWND h, Hook hook) : hwnd_(h), hook_(std::move(hook)) {
    if (!hwnd_) return;
    SetPropW(hwnd_, hookProperty, this);
    previous_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Subclass::dispatch)));
}

Subclass::~Subclass() {
    remove();
}

void Subclass::remove() {
    if (!hwnd_) return;
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    RemovePropW(hwnd_, hookProperty);
    hwnd_ = nullptr;
}

LRESULT Subclass::original(HWND h, UINT message, WPARAM w, LPARAM l) {
    Subclass* hook = hookOf(h);
    return hook ? CallWindowProcW(hook->previous_, h, message, w, l) : DefWindowProcW(h, message, w, l);
}

LRESULT CALLBACK Subclass::dispatch(HWND h, UINT message, WPARAM w, LPARAM l) {
    Subclass* hook = hookOf(h);
    if (!hook) return DefWindowProcW(h, message, w, l);
    if (message != WM_NCDESTROY) return hook->hook_(h, message, w, l);
    const WNDPROC previous = hook->previous_;
    hook->remove();
    return CallWindowProcW(previous, h, message, w, l);
}

} // namespace win32forms
