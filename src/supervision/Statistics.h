// Figures of supervision: how far the assignments of tasks have come.
#pragma once

#include <optional>
#include <string>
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

// Which assignments a statistics covers: those of the tasks published, or ending, in the period
// (dates "2027-01-31", both included), made for recipients of the departments (personmanage_sort
// 类别编号 of the recipient's 所属部门 when the assignment was made, so that a move does not rewrite
// a closed period; none: every department), of the tasks the viewer issued or, with the supervision
// right, of every task.
enum class PeriodBasis { published, endDate };
struct StatisticsQuery {
    PeriodBasis basis = PeriodBasis::published;
    std::string from, to;
    std::vector<std::string> departments;
    bool byEmployee = false; // one line per recipient instead of per department
    std::string viewer;
    bool wholeCompany = false;
};

struct FigureLine {
    std::string key;  // the department's code or the employee's number; empty for the total
    std::string name; // the department's or the employee's name
    int dispatched = 0, completed = 0;
    int onTime = 0, late = 0; // completions approved on or before the end date, and after it
    int noTime = 0;           // completions whose approval the journal does not hold (older than it)
    int open = 0, overdue = 0, refused = 0, terminated = 0;
    long long delayDays = 0; // of the late completions together

    // In per cent; nothing where there is nothing to divide.
    std::optional<double> completionRate() const;
    std::optional<double> onTimeRate() const; // of the completions with a known approval time
    std::optional<double> averageDelay() const;
};

struct StatisticsResult {
    std::vector<FigureLine> lines; // by key
    FigureLine total;              // all lines together
};

// Nothing when the figures cannot be read.
std::optional<StatisticsResult> 统计督办(const StatisticsQuery&);

// One assignment behind a line's figures, with what it counts as.
struct CountedAssignment {
    long long assignment = 0, task = 0;
    std::string title, employee, name, department, state, endDate, category;
};
// The assignments of the line with that key (empty key: of every line).
std::vector<CountedAssignment> 统计明细(const StatisticsQuery&, const std::string& key);

// "85.7%", or "—" for nothing.
std::string percentText(std::optional<double>);

} // namespace supervision
