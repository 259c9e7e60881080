// The close guard: while an action runs, its window swallows close requests. One window at a time
// is guarded; its window procedure is replaced by the guard's own.
#pragma once

#include "forms/Forms.h"

namespace module {

void 启用关闭保护(forms::Handle window);
void 解除关闭保护(forms::Handle window);

// Guards the window for the lifetime of the object.
class CloseGuardScope {
  public:
    explicit CloseGuardScope(forms::Handle window) : window_(window) { 启用关闭保护(window_); }
    ~CloseGuardScope() { 解除关闭保护(window_); }
    CloseGuardScope(const CloseGuardScope&) = delete;
    CloseGuardScope& operator=(const CloseGuardScope&) = delete;

  private:
    forms::Handle window_;
};

} // namespace module
