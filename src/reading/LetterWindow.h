// The letter window 任务信件, opened from a letter folder of the task centre or from the task review
// window.
#pragma once

namespace reading {

// Creates the window for the mode in 信件窗口模式 and shows it modally.
void 显示任务信件();

} // namespace reading
