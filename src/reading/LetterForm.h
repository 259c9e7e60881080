// The controls of the letter window 任务信件; its caption is set by the mode it is opened in.
#pragma once

#include "forms/Forms.h"

namespace reading {

const forms::FormSpec& letterForm();

} // namespace reading
