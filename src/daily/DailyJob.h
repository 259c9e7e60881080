// The daily job, for a timer and without a window: the day's reminders, the occurrences of the
// recurring tasks and the escalation, in this order, as one call. Every piece of work is its own
// transaction and is recorded as done in it, so that the job can run twice a day, from two
// machines at once, or again after it was stopped midway, and does nothing twice.
#pragma once

#include <string>
#include <vector>

namespace daily {

struct RunReport {
    bool succeeded = false;
    std::vector<std::string> lines; // one per kind of work, then what failed
};

// On the connection, employee and menu of module state; the day is the server's.
RunReport runDailyJob();

// Keeps the run's report under the key given by whoever started it, who reads it back; nothing for
// an empty key.
void recordRun(const std::string& key, const char* command, const RunReport&);

} // namespace daily
