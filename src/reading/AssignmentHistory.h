// What happened to one assignment, in time order: the task's publication, every change and urge the
// module's journal holds for it, and every letter sent about it. The suite's operation log is not
// read: on a suite database it is the suite's own table.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace reading {

struct HistoryEvent {
    std::string time; // "2025-03-07 09:05:07"
    std::string event;
    std::string detail;
    std::string actor; // the name of who did it
};

struct AssignmentHistory {
    std::string 任务标题, 接受人, 任务状态;
    std::vector<HistoryEvent> events;
};

// Nothing when the assignment no longer exists.
std::optional<AssignmentHistory> 读取分配历史(long long assignment);

// The 编号 of the employee's assignment on the task.
std::optional<long long> assignmentOf(const std::string& employee, long long taskId);

} // namespace reading
