#pragma once

#include "forms/Forms.h"

namespace supervision {

// "接受人进度": every recipient of one task with his times, grouped by department.
const forms::FormSpec& progressForm();

} // namespace supervision
