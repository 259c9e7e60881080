// Overdue rows of the management window: a task of the issuer's list whose end date has passed
// while one of its assignments is not final, and in the completion list each open assignment of
// such a task.
#pragma once

#include "forms/Forms.h"

#include <string>

namespace issuing {

// One query for the whole list.
void 标记逾期下发任务(forms::ListView& tasks);
// The completion list of a task of the list: its open assignments when the task is overdue.
void 标记逾期分配(forms::ListView& progress, const std::string& taskId);

} // namespace issuing
