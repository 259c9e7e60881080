// Figures of supervision: how far the assignments of tasks have come.
#pragma once

#include <unordered_map>
#include <vector>

namespace supervision {

struct Completion {
    int total = 0, completed = 0, refused = 0, terminated = 0;
    int open = 0;    // not in a final state
    int overdue = 0; // open while the task's end date has passed
};

// The figures of each task by its id, in one query for all of them; a task without assignments (or
// one that does not exist) is absent, and so is every task when the query fails.
std::unordered_map<long long, Completion> taskCompletion(const std::vector<long long>& taskIds);

} // namespace supervision
