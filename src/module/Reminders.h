// Reminders for a daily timer, without a window: each recipient hears of each of his open
// assignments that end within the configured number of days, each issuer of his overdue ones in one
// summary. What was sent is recorded per assignment and day, so that a second run the same day sends
// nothing again.
#pragma once

namespace module {

// Runs on the connection and employee of module state. Answers the number of notifications sent.
int 发送任务提醒();

} // namespace module
