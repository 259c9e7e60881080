#pragma once

#include "suite/HostTypes.h"

namespace taskcentre {

// Creates the task centre window and shows it modally without owner. Returns the window's native
// handle if it still exists when the modal display ends, else 0.
HostInt 显示任务中心();

} // namespace taskcentre
