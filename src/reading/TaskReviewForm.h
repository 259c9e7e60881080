// The controls of the task review window 任务查阅.
#pragma once

#include "forms/Forms.h"

namespace reading {

const forms::FormSpec& taskReviewForm();

} // namespace reading
