// The print module's entry: any report-style list view of the module prints through the settings
// window 打印预览设置 and a preview.
#pragma once

#include "forms/Forms.h"

namespace printing {

// Remembers the list view and opens the settings window (not modal) for it; returns at once. A
// settings window still open is replaced by a new one for this list.
void 打印列表(forms::ListView& list);

// Closes every window of the print module, previews included, and stops its watcher: before the
// module is unloaded and before its backend goes.
void unload();

} // namespace printing
