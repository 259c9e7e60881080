// The issuer's recurring tasks 周期任务, opened from the management window: each series with its
// rule and state, the occurrences of the selected one with their completion, and the commands to
// create, change, pause and resume a series.
#pragma once

namespace issuing {

void 显示周期任务();

} // namespace issuing
