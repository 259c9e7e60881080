// The task centre's geometry: the layout settings applied at creation, the layout on every size
// change and the splitter.
#pragma once

#include "forms/Forms.h"

namespace taskcentre {

void applyLayoutSettings(forms::Window&);
void layoutOnResize(forms::Window&);
void moveSplitter(forms::Window&, int left);

} // namespace taskcentre
