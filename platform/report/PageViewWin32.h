// The preview's native view as a child of any window: the preview's own, or a test's.
#pragma once

#include "PageView.h"

#include <windows.h>

#include <memory>

namespace report {

// Null when its windows cannot be made.
std::unique_ptr<PageView> makeNativePageView(HWND parent, const Table&);

} // namespace report
