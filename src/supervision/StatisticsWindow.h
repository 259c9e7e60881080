// The statistics window 督办统计, opened from the management window.
#pragma once

namespace supervision {

// Shown modally; the issuer sees his own tasks, a holder of the supervision right every task.
void 显示督办统计();

} // namespace supervision
