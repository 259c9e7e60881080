// The task editor window's controls, as the window is laid out.
#pragma once

#include "forms/Forms.h"

namespace issuing {

const forms::FormSpec& taskEditorForm();

} // namespace issuing
