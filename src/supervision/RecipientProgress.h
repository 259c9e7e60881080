// Every recipient of one task with the times of his steps, read from the journal and the letters:
// what the issuer follows in the progress window and what urging decides on.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace supervision {

// Shown where the state says a step was taken but the journal, younger than the assignment, holds
// no time for it.
inline constexpr const char* 无时间记录 = "无时间记录";

struct RecipientProgress {
    long long assignment = 0;
    std::string employee, name, departmentCode, department, state;
    // "2027-01-04 09:05", 无时间记录, or empty when the step has not been taken.
    std::string readAt, acceptedAt, requestedAt, finishedAt;
    int daysOverdue = 0;       // days since the end date while the assignment is not final
    int hoursUnread = -1;      // hours since the assignment was made while it is unread; -1 otherwise
    std::string lastLetter;    // type and time of the last letter sent about it
    int urges = 0;             // how often it was urged
    std::string lastUrge;      // when it was urged last
    int minutesSinceUrge = -1; // -1 when never urged
};

struct TaskProgress {
    long long task = 0;
    std::string title, endDate, issuer;
    std::vector<RecipientProgress> recipients; // by department code, then employee number
};

// One query for the assignments with their journal, one for their letters, one each for the names
// and departments. Nothing when the task does not exist or cannot be read.
std::optional<TaskProgress> 读取接受人进度(long long taskId);

// Which recipients the window shows: those matching any ticked filter, everybody without one.
struct ProgressFilter {
    std::optional<int> unreadForHours; // unread for more than that many hours
    bool overdue = false, awaitingReview = false;
    bool matches(const RecipientProgress&) const;
};

// The recipients of one department with its roll-up over all of them.
struct DepartmentProgress {
    std::string department;
    int total = 0, completed = 0, overdue = 0;
    std::vector<const RecipientProgress*> shown; // those the filter lets through
};

// The departments in the order of the recipients; a department without a recipient shown is left
// out.
std::vector<DepartmentProgress> byDepartment(const TaskProgress&, const ProgressFilter&);

// "销售部 12/15 已完成, 2 逾期" (the overdue part only when there are).
std::string rollupText(const DepartmentProgress&);

} // namespace supervision
