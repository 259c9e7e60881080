// A hook on a control's own messages, ahead of the control's class procedure: it sees what the user
// does to the control, which the control does not always tell its parent. The window procedure is
// replaced the classic way, which every version of the common controls allows.
#pragma once

#include "Native.h"

#include <functional>

namespace win32forms {

class Subclass {
  public:
    // The hook answers every message; it calls original() for what the control does itself.
    using Hook = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
    Subclass(HWND, Hook);
    ~Subclass();
    Subclass(const Subclass&) = delete;
    Subclass& operator=(const Subclass&) = delete;

    // The control's own procedure, for a window with a hook.
    static LRESULT original(HWND, UINT, WPARAM, LPARAM);

  private:
    static LRESULT CALLBACK dispatch(HWND, UINT, WPARAM, LPARAM);
    void remove();
    HWND hwnd_; // null once the control is gone
    Hook hook_;
    WNDPROC previous_ = nullptr;
};

} // namespace win32forms
