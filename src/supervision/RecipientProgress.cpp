/*
 * Gathers the state of one task's recipients from several queries and groups them for display. The
 * reading function loads the task row, then one row per assignment with its journal times, and
 * then fills in names, departments and last letters by lookups keyed on employee, department and
 * assignment. The name step also sorts the recipients by department code; grouping relies on that
 * order, because it opens a new group whenever the code changes. The groups hold pointers into the
 * TaskProgress, which has to outlive them unchanged.
 */
#include "supervision/RecipientProgress.h"

#include "base/HostSql.h"
#include "base/NameLookup.h"
#include "store/Journal.h"
#include "store/Store.h"

#include <algorithm>
#include <unordered_map>

namespace supervision {

namespace {

// A cause of the journal as an SQL text; the causes are our own ASCII names.
std::string is(const char* cause) {
    return std::string("cause = '") + cause + "'";
}

// The journal's times of each assignment of the task, one row per assignment. A step's time is the
// first of its rows; a request's and a decision's the last (a refused request may be followed by
// another).
std::string progressQuery() {
    namespace c = store::journal::cause;
    // The placeholders are, in order, the task id for zg_rwnr, for the journal and for zg_rwsp.
    // The LEFT JOIN keeps assignments without a journal row; their journal times come back NULL.
    // IF turns rows of other causes into NULL, which MIN and MAX skip, and SUM over a comparison
    // counts the rows where it holds. The reader takes the columns by position, so a new one
    // belongs at the end.
    return std::string(
               "SELECT s.编号, s.职工编号, s.任务状态, DATE_FORMAT(j.read_at, '%Y-%m-%d %H:%i'), "
               "DATE_FORMAT(j.accepted_at, '%Y-%m-%d %H:%i'), "
               "DATE_FORMAT(j.requested_at, '%Y-%m-%d %H:%i'), "
               "DATE_FORMAT(j.finished_at, '%Y-%m-%d %H:%i'), j.urges, "
               "DATE_FORMAT(j.last_urge, '%Y-%m-%d %H:%i'), TIMESTAMPDIFF(MINUTE, j.last_urge, NOW()), "
               "TIMESTAMPDIFF(HOUR, COALESCE(j.created_at, STR_TO_DATE(n.发布时间, "
               "'%Y-%c-%e %H:%i:%s')), NOW()), "
               "DATEDIFF(CURDATE(), STR_TO_DATE(NULLIF(n.终止日期, ''), '%Y-%c-%e')) "
               "FROM zg_rwsp s JOIN zg_rwnr n ON n.id = ? LEFT JOIN (SELECT assignment_id, "
               "MIN(IF(") +
           is(c::published) + " OR " + is(c::opened) + ", changed_at, NULL)) AS created_at, MIN(IF(" +
           is(c::read) + ", changed_at, NULL)) AS read_at, MIN(IF(" + is(c::accepted) +
           ", changed_at, NULL)) AS accepted_at, MAX(IF(" + is(c::requested) +
           ", changed_at, NULL)) AS requested_at, MAX(IF(" + is(c::approved) + " OR " + is(c::terminated) +
           ", changed_at, NULL)) AS finished_at, SUM(" + is(c::urged) + ") AS urges, MAX(IF(" + is(c::urged) +
           ", changed_at, NULL)) AS last_urge FROM " + store::journal::table +
           " WHERE task_id = ? GROUP BY assignment_id) j ON j.assignment_id = s.编号 WHERE s.任务编号 = ?";
}

// Which steps the state says were taken.
struct Steps {
    bool read, accepted, requested, finished;
};
// A state implies the steps before it: awaitingReview means read, accepted and requested, while
// refusing means read and requested but not accepted.
Steps stepsOf(const std::string& state) {
    using namespace store::state;
    const auto in = [&](std::initializer_list<const char*> states) {
        return std::any_of(states.begin(), states.end(), [&](const char* s) { return state == s; });
    };
    return {in({notAccepted, notCompleted, awaitingReview, completed, refusing, refused}),
            in({notCompleted, awaitingReview, completed}), in({awaitingReview, completed, refusing, refused}),
            store::isFinalState(state)};
}

// The journal's time, or 无时间记录 when the step was taken before the journal recorded it.
std::string timeOf(const std::optional<std::string>& journal, bool taken) {
    // A journal time wins even when the state does not imply the step: a request on record still
    // shows for an assignment that is in notCompleted.
    if (journal && !journal->empty()) return *journal;
    return taken ? 无时间记录 : "";
}

void addLetters(TaskProgress& p) {
    // Without recipients the IN list would be empty, which MySQL rejects.
    if (p.recipients.empty()) return;
    std::vector<std::string> numbers;
    std::unordered_map<std::string, RecipientProgress*> byNumber;
    for (auto& r : p.recipients) {
        numbers.push_back(std::to_string(r.assignment));
        byNumber.emplace(numbers.back(), &r);
    }
    // Here 任务编号 is matched with assignment numbers, not with the task id as in zg_rwsp. Rows come
    // in ascending 编号, so a later letter overwrites the one before and the last remains.
    const auto sql =
        module::statement("SELECT 任务编号, 信件类型, 时间 FROM zg_rwxj WHERE 任务编号 IN (?) AND "
                          "发布状态 = ? ORDER BY 编号",
                          {store::TextList{numbers}, store::Text{store::letter::sent}});
    if (!sql) return;
    auto rows = module::queryRows(*sql);
    for (bool more = rows && rows.first(); more; more = rows.next())
        if (const auto found = byNumber.find(rows.field(0u).value_or("")); found != byNumber.end())
            found->second->lastLetter = rows.field(1u).value_or("") + " " + rows.field(2u).value_or("");
}

void addNames(TaskProgress& p) {
    std::vector<std::string> employees;
    for (const auto& r : p.recipients)
        employees.push_back(r.employee);
    using namespace store::personnel_file;
    const auto people = module::lookupRows(table, 员工编号, {姓名, 所属部门}, employees);
    std::vector<std::string> departments;
    for (auto& r : p.recipients)
        if (const auto found = people.find(r.employee); found != people.end()) {
            r.name = found->second[0];
            r.departmentCode = found->second[1];
            departments.push_back(r.departmentCode);
        }
    const auto names = module::部门名称(departments);
    for (auto& r : p.recipients)
        if (const auto found = names.find(r.departmentCode); found != names.end())
            r.department = found->second;
    // Employees the lookup did not find keep an empty code and so sort first: codes "02", "" and
    // "01" become "", "01", "02".
    std::stable_sort(p.recipients.begin(), p.recipients.end(), [](const auto& a, const auto& b) {
        return std::tie(a.departmentCode, a.employee) < std::tie(b.departmentCode, b.employee);
    });
}

} // namespace

std::optional<TaskProgress> 读取接受人进度(long long taskId) {
    const auto taskSql =
        module::statement("SELECT 任务标题, 终止日期, 发送人编号 FROM zg_rwnr WHERE id = ?", {taskId});
    if (!taskSql) return std::nullopt;
    auto task = module::queryRows(*taskSql);
    if (!task || !task.first()) return std::nullopt;
    TaskProgress p{
        taskId, task.field(0u).value_or(""), task.field(1u).value_or(""), task.field(2u).value_or(""), {}};
    const std::string id = std::to_string(taskId);
    const auto sql = module::statement(progressQuery(), {taskId, taskId, store::Text{id}});
    if (!sql) return std::nullopt;
    auto rows = module::queryRows(*sql);
    // A result set without rows passes: a task that has no assignments is returned with an empty
    // list.
    if (!rows) return std::nullopt;
    for (bool more = rows.first(); more; more = rows.next()) {
        RecipientProgress r;
        r.assignment = int(store::integerField(rows.field(0u)).value_or(0));
        r.employee = rows.field(1u).value_or("");
        r.state = rows.field(2u).value_or("");
        const Steps steps = stepsOf(r.state);
        r.readAt = timeOf(rows.field(3u), steps.read);
        r.acceptedAt = timeOf(rows.field(4u), steps.accepted);
        r.requestedAt = timeOf(rows.field(5u), steps.requested);
        r.finishedAt = timeOf(rows.field(6u), steps.finished);
        r.urges = int(store::integerField(rows.field(7u)).value_or(0));
        r.lastUrge = rows.field(8u).value_or("");
        // 0 means an urge less than a minute old, so a missing one needs the -1.
        r.minutesSinceUrge = int(store::integerField(rows.field(9u)).value_or(-1));
        if (r.state == store::state::unread)
            r.hoursUnread = int(store::integerField(rows.field(10u)).value_or(-1));
        // DATEDIFF is negative before the end date, so -3 becomes 0; a missing end date gives 0
        // too. Final assignments keep 0 however late they ended.
        if (!steps.finished)
            r.daysOverdue = std::max(0, int(store::integerField(rows.field(11u)).value_or(0)));
        p.recipients.push_back(std::move(r));
    }
    addNames(p);
    addLetters(p);
    return p;
}

// Ticked filters are joined by OR. With 24 hours set, 25 matches and 24 does not, nor does the -1
// of an assignment that is no longer unread.
bool ProgressFilter::matches(const RecipientProgress& r) const {
    if (!unreadForHours && !overdue && !awaitingReview) return true;
    return (unreadForHours && r.hoursUnread > *unreadForHours) || (overdue && r.daysOverdue > 0) ||
           (awaitingReview && r.state == store::state::awaitingReview);
}

std::vector<DepartmentProgress> byDepartment(const TaskProgress& p, const ProgressFilter& filter) {
    std::vector<DepartmentProgress> groups;
    // Null until the first recipient, so that an empty code opens a group too. Codes are compared,
    // not names, so two departments with the same name stay apart.
    const std::string* code = nullptr;
    for (const auto& r : p.recipients) {
        if (!code || *code != r.departmentCode) {
            groups.push_back({r.department.empty() ? "（无部门）" : r.department, 0, 0, 0, {}});
            code = &r.departmentCode;
        }
        auto& g = groups.back();
        ++g.total;
        g.completed += r.state == store::state::completed;
        g.overdue += r.daysOverdue > 0;
        if (filter.matches(r)) g.shown.push_back(&r);
    }
    // Removed only after counting; a department with 15 recipients and 2 shown still reports a
    // total of 15.
    std::erase_if(groups, [](const DepartmentProgress& g) { return g.shown.empty(); });
    return groups;
}

std::string rollupText(const DepartmentProgress& g) {
    std::string text =
        g.department + " " + std::to_string(g.completed) + "/" + std::to_string(g.total) + " 已完成";
    if (g.overdue > 0) text += ", " + std::to_string(g.overdue) + " 逾期";
    return text;
}

} // namespace supervision
