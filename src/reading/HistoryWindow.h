#pragma once

namespace reading {

// Shows the history of the assignment modally; a message when it no longer exists.
void 显示分配历史(long long assignment);

} // namespace reading
