#pragma once

#include "forms/Forms.h"

namespace taskcentre {

// The task centre window's controls, as designed.
const forms::FormSpec& 任务中心窗体();

} // namespace taskcentre
