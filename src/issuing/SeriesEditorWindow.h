// The editor of a recurring task 周期任务设置, opened from the series list for a new series or one
// to change. Its recipients are chosen with the suite's pickers, as in the task editor.
#pragma once

#include "daily/Series.h"

#include <optional>

namespace issuing {

// Shows the editor modally; true when the series was saved.
bool 编辑周期任务(const std::optional<daily::Series>& existing);

// The editor for a new series with the recipients, title and content of a published task.
bool 另存为周期任务(long long taskId);

} // namespace issuing
