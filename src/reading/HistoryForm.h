#pragma once

#include "forms/Forms.h"

namespace reading {

// "任务历史": the events of one assignment, oldest first.
const forms::FormSpec& historyForm();

} // namespace reading
