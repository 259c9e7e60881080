// The progress window 接受人进度, opened for one task from the management window.
#pragma once

namespace supervision {

// Reads the task's recipients and shows them modally; a task that is gone is said so.
void 显示接受人进度(long long taskId);

} // namespace supervision
