// A hook on a control's own messages, ahead of the control's class procedure: it sees what the user
// does to the control, which the control does not always tell its parent.
#pragma once

#include "Native.h"

#include <functional>

namespace win32forms {

class Subclass {
  public:
    // The hook answers every message; it calls DefSubclassProc for what the control does itself.
    using Hook = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
    Subclass(HWND, Hook);
    ~Subclass();
    Subclass(const Subclass&) = delete;
    Subclass& operator=(const Subclass&) = delete;

  private:
    static LRESULT CALLBACK dispatch(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR self);
    HWND hwnd_; // null once the control is gone
    Hook hook_;
};

} // namespace win32forms
