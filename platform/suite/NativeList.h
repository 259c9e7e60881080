// A list view filled through its window handle with the control's own ANSI messages, GBK texts.
#pragma once

#include "ListFilling.h"

namespace standin {

// The list view with this window handle, or nullptr when the handle names no SysListView32.
std::unique_ptr<ListTarget> nativeList(forms::Handle);

} // namespace standin
