// The overdue tasks of the page the task centre shows: drawn in the warning colour, counted in the
// status bar's middle part.
#pragma once

#include "forms/Forms.h"

namespace taskcentre {

// For a task list: one query for the page's rows, whether the user's assignment on each task is
// still open (a task listed through his department without an assignment of his counts as open).
// For a letter list, or none: no colours and an empty middle part.
void 标记逾期任务(forms::ListView& list, forms::StatusBar& bar);

} // namespace taskcentre
