#pragma once

namespace issuing {

// Creates the task editor for 编辑模式 (1 new task, 2 modify 待修改任务编号) and shows it modally.
void 显示任务编辑();

} // namespace issuing
