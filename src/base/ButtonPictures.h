#pragma once

#include "forms/Forms.h"

namespace module {

// Skins an image button with three pictures of the suite's button picture group: normal, mouse
// over and pressed.
void 置超级按钮图片(forms::ImageButton& button, int normal, int hover, int pressed);

} // namespace module
