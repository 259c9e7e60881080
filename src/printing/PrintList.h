// The print entry of the task centre's 打印 command.
#pragma once

#include "forms/Forms.h"

namespace printing {

// Opens the print settings window for the list; the window stays open on its own.
void 打印列表(forms::ListView& list);

} // namespace printing
