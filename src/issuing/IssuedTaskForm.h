// The issued-task management window's controls, as the window is laid out.
#pragma once

#include "forms/Forms.h"

namespace issuing {

const forms::FormSpec& issuedTaskForm();

} // namespace issuing
