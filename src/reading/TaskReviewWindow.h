// The task review window 任务查阅, opened from a task row of the task centre.
#pragma once

namespace reading {

// Creates the window for the task in 当前任务编号 and 当前任务状态 and shows it modally.
void 显示任务查阅();

} // namespace reading
