// The issued-task management window 下发任务管理, opened from the task centre's 下发任务 command.
#pragma once

namespace issuing {

// Creates the window and shows it modally; when it closes the task centre's list is reloaded.
void 显示下发任务管理();

} // namespace issuing
