#include "Subclass.h"

namespace win32forms {

Subclass::Subclass(HWND h, Hook hook) : hwnd_(h), hook_(std::move(hook)) {
    if (hwnd_) SetWindowSubclass(hwnd_, dispatch, 0, reinterpret_cast<DWORD_PTR>(this));
}

Subclass::~Subclass() {
    if (hwnd_) RemoveWindowSubclass(hwnd_, dispatch, 0);
}

LRESULT CALLBACK Subclass::dispatch(HWND h, UINT message, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR self) {
    auto& subclass = *reinterpret_cast<Subclass*>(self);
    if (message != WM_NCDESTROY) return subclass.hook_(h, message, w, l);
    RemoveWindowSubclass(h, dispatch, 0);
    subclass.hwnd_ = nullptr;
    return DefSubclassProc(h, message, w, l);
}

} // namespace win32forms
