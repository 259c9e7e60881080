/*
 * Counts the assignments of tasks by outcome, straight from the database. taskCompletion groups
 * the assignments of the given tasks by state. 统计督办 turns a StatisticsQuery into two statements,
 * one for the assignments per key and category and one for the open work not yet due; count() adds
 * the first into a FigureLine per key, the second is then taken off overdue, and names and the
 * total come last. 统计明细 reuses the same conditions to list single assignments. Statements travel
 * as optional text, so a piece that fails makes the whole query absent instead of silently
 * dropping a condition.
 */
#include "supervision/Statistics.h"

#include "base/State.h"
#include "supervision/RecipientProgress.h"

#include "base/HostSql.h"
#include "base/NameLookup.h"
#include "base/Overdue.h"
#include "store/Store.h"
#include "store/WorkingDays.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace supervision {

// The query returns a row per task and state, so a task's figures add up over several rows. The
// rows (7, completed, 3, 0) and (7, a state that is not final, 2, 1) give task 7 a total of 5 with
// 3 completed, 2 open and 1 overdue.
std::unordered_map<long long, Completion> taskCompletion(const std::vector<long long>& taskIds) {
    std::unordered_map<long long, Completion> figures;
    if (taskIds.empty()) return figures;
    std::vector<std::string> ids;
    for (long long id : taskIds)
        ids.push_back(std::to_string(id));
    const auto sql =
        module::statement("SELECT s.任务编号, s.任务状态, COUNT(*), SUM(" + module::endDatePassed("n") +
                              ") FROM zg_rwsp s JOIN zg_rwnr n ON n.id = s.任务编号 WHERE s.任务编号 "
                              "IN (?) GROUP BY s.任务编号, s.任务状态",
                          {store::TextList{ids}});
    if (!sql) return figures;
    auto rows = module::queryRows(*sql);
    for (bool more = rows && rows.first(); more; more = rows.next()) {
        const long long task = store::integerField(rows.field(0u)).value_or(-1);
        const std::string state = rows.field(1u).value_or("");
        // A count that cannot be read becomes -1 and its row is skipped below. A missing sum of
        // passed end dates becomes -1 as well, but is raised to 0 later, so that the open
        // assignments still count.
        const int count = int(store::integerField(rows.field(2u)).value_or(-1)),
                  late = int(store::integerField(rows.field(3u)).value_or(-1));
        if (task < 0 || count < 0) continue;
        Completion& c = figures[task];
        c.total += count;
        if (state == store::state::completed)
            c.completed += count;
        else if (state == store::state::refused)
            c.refused += count;
        else if (state == store::state::terminated)
            c.terminated += count;
        else {
            // Whatever is not one of the three final states counts as open, an empty or unknown
            // state included. The sum of passed end dates is used in this branch alone, as a
            // finished assignment is not overdue.
            c.open += count;
            c.overdue += std::max(late, 0);
        }
    }
    return figures;
}

namespace {

// What an assignment counts as, zg_rw_stat_assignments.counts_as (db/schema.sql says how it is kept).
enum CountsAs { onTime = 1, late, completedWithoutTime, refusedAs, terminatedAs, openUndated, openDated };

// The drill-down's texts of the categories.
constexpr const char* 按期完成 = "按期完成";
// The window's figureChoices() spells these four texts again and compares them for equality, so a
// change here has to be made there too.
constexpr const char* 逾期完成 = "逾期完成";
constexpr const char* 未完成 = "未完成";
constexpr const char* 逾期未完成 = "逾期未完成";

std::string isoDay(store::Day d) {
    const std::chrono::year_month_day date{d};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()));
    return text;
}

// The period as the months it covers whole (their first days) and the days of the months it covers
// in part, so that the kept counts are read per month wherever they can be.
struct PeriodSpans {
    // A whole month stands as its first day, such as "2027-02-01", which is matched with the day
    // of the 'm' rows in zg_rw_stat_counts.
    std::vector<std::string> months;
    std::vector<std::pair<std::string, std::string>> days; // first and last day of each part
};
// Walks the calendar months the period touches. 2027-01-15 to 2027-03-31 gives the part 2027-01-15
// to 2027-01-31 and the whole months 2027-02-01 and 2027-03-01.
PeriodSpans spansOf(store::Day from, store::Day to) {
    using namespace std::chrono;
    PeriodSpans spans;
    const year_month first{year_month_day{from}.year(), year_month_day{from}.month()};
    // Starts on the first of the month even when the period begins later, so that each pass
    // handles one calendar month; the max below cuts off the days before the period.
    sys_days month = sys_days{first / 1};
    while (month <= to) {
        const year_month ym{year_month_day{month}.year(), year_month_day{month}.month()};
        const sys_days last = sys_days{ym / std::chrono::last};
        // A month is whole only if both its ends lie in the period: 2027-02-01 to 2027-02-28 is
        // read as a month, one day less as a part.
        if (month >= from && last <= to)
            spans.months.push_back(isoDay(month));
        else
            spans.days.emplace_back(isoDay(std::max(month, from)), isoDay(std::min(last, to)));
        // The day after a month's last is the first of the next, across the turn of the year too.
        month = last + days{1};
    }
    return spans;
}

// The conditions of the assignments a query covers, on zg_rw_stat_assignments (alias a): their day
// in the period, the viewer's own tasks unless he sees the company's, the chosen departments.
std::optional<std::string> assignmentConditions(const StatisticsQuery& q, store::Day from, store::Day to) {
    // The column is one of two fixed texts and becomes part of the statement; the values go
    // through the placeholders.
    const std::string day = q.basis == PeriodBasis::published ? "a.published" : "a.end_day";
    const std::string first = isoDay(from), last = isoDay(to);
    auto where = module::statement(day + " BETWEEN ? AND ?", {store::Text{first}, store::Text{last}});
    if (where && !q.wholeCompany) {
        const auto mine = module::statement(" AND a.issuer = ?", {store::Text{q.viewer}});
        where = mine ? std::optional(*where + *mine) : std::nullopt;
    }
    // No departments means every department, so the condition is left out rather than built from
    // an empty list. If a piece before has failed, this step is passed over and the result stays
    // absent.
    if (where && !q.departments.empty()) {
        const auto in = module::statement(" AND a.department IN (?)", {store::TextList{q.departments}});
        where = in ? std::optional(*where + *in) : std::nullopt;
    }
    return where;
}

std::string keyColumn(const StatisticsQuery& q) {
    return q.byEmployee ? "a.employee" : "a.department";
}

// The company's figures per department come from the kept counts; any other view from its own
// assignments, which are the viewer's tasks or one department's people. Rows: key, counts_as, the
// assignments and their days of delay.
std::optional<std::string> categoriesQuery(const StatisticsQuery& q, store::Day from, store::Day to) {
    // The kept counts are read below without issuer or employee, so the viewer's own tasks and
    // lines per employee have to be counted from the assignments themselves.
    if (!q.wholeCompany || q.byEmployee) {
        const auto where = assignmentConditions(q, from, to);
        if (!where) return std::nullopt;
        return "SELECT " + keyColumn(q) + ", a.counts_as, COUNT(*), SUM(a.delay_days) FROM " +
               "zg_rw_stat_assignments a WHERE " + *where + " GROUP BY 1, 2";
    }
    const PeriodSpans spans = spansOf(from, to);
    // The spans do not overlap, so joining them with OR counts no day twice. The 'm' and 'd' rows
    // must each be asked for by their span, since both are keyed by a day.
    std::string buckets;
    if (!spans.months.empty()) {
        const auto months =
            module::statement("(a.span = 'm' AND a.day IN (?))", {store::TextList{spans.months}});
        if (!months) return std::nullopt;
        buckets = *months;
    }
    for (const auto& [first, last] : spans.days) {
        const auto part = module::statement("(a.span = 'd' AND a.day BETWEEN ? AND ?)",
                                            {store::Text{first}, store::Text{last}});
        if (!part) return std::nullopt;
        buckets += (buckets.empty() ? "" : " OR ") + *part;
    }
    // AND binds tighter than OR, so without the brackets round the buckets the basis and the
    // departments would apply to only some parts of the period.
    std::string where = std::string("a.basis = '") + (q.basis == PeriodBasis::published ? "p" : "e") +
                        "' AND (" + buckets + ")";
    if (!q.departments.empty()) {
        const auto in = module::statement(" AND a.department IN (?)", {store::TextList{q.departments}});
        if (!in) return std::nullopt;
        where += *in;
    }
    return "SELECT a.department, a.counts_as, SUM(a.assignments), SUM(a.delay_days) FROM zg_rw_stat_counts a "
           "WHERE " +
           where + " GROUP BY 1, 2 HAVING SUM(a.assignments) <> 0";
}

// Per key, the open assignments whose end day has not passed yet: the open ones with an end day
// less these are overdue. Few however large the company: today's open work.
std::optional<std::string> notYetDueQuery(const StatisticsQuery& q, store::Day from, store::Day to) {
    // The subtraction in 统计督办 needs these assignments to be among those already counted, hence the
    // same conditions and key column as in categoriesQuery. An end day of today is still included
    // here, so work becomes overdue the day after it.
    const auto where = assignmentConditions(q, from, to);
    if (!where) return std::nullopt;
    return "SELECT " + keyColumn(q) +
           ", COUNT(*) FROM zg_rw_stat_assignments a WHERE a.open_end >= CURDATE() AND " + *where +
           " GROUP BY 1";
}

// Adds one row of the categories query to its line. Three late assignments with 12 days of delay
// raise dispatched, completed and late by 3 and delayDays by 12, an average delay of 4.0.
void count(FigureLine& l, int countsAs, int assignments, long long delayDays) {
    l.dispatched += assignments;
    if (countsAs == onTime || countsAs == late || countsAs == completedWithoutTime)
        l.completed += assignments;
    // openUndated has no case in the switch: without an end day an assignment is open but not
    // overdue. A number outside the enum, such as the -1 of an unreadable field, adds to
    // dispatched alone.
    if (countsAs == openUndated || countsAs == openDated) l.open += assignments;
    switch (countsAs) {
    case onTime:
        l.onTime += assignments;
        break;
    case late:
        l.late += assignments;
        l.delayDays += delayDays;
        break;
    case completedWithoutTime:
        l.noTime += assignments;
        break;
    case refusedAs:
        l.refused += assignments;
        break;
    case terminatedAs:
        l.terminated += assignments;
        break;
    case openDated: // overdue until the ones not yet due are taken off
        l.overdue += assignments;
        break;
    }
}

void addNames(const StatisticsQuery& q, std::vector<FigureLine>& lines) {
    std::vector<std::string> keys;
    for (const auto& l : lines)
        keys.push_back(l.key);
    const auto names = q.byEmployee ? module::职工姓名(keys) : module::部门名称(keys);
    for (auto& l : lines) {
        const auto found = names.find(l.key);
        // A key without a known name is shown as itself, and an empty key gets a text of its own,
        // so that no line is left without a label.
        l.name = found != names.end() ? found->second : l.key.empty() ? "（无部门）" : l.key;
    }
}

// The factor is 100 for a percentage and 1 for a plain average: 6 of 7 with 100 gives 85.7. A
// whole of 0 gives nothing, which the texts show as a dash instead of 0.
std::optional<double> ratio(long long part, long long whole, double factor) {
    if (whole <= 0) return std::nullopt;
    return factor * double(part) / double(whole);
}

} // namespace

std::optional<double> FigureLine::completionRate() const {
    return ratio(completed, dispatched, 100);
}
// Completions without a recorded time are left out of both sides: 3 on time, 1 late and 2 without
// time give 75, not 50.
std::optional<double> FigureLine::onTimeRate() const {
    return ratio(onTime, onTime + late, 100);
}
std::optional<double> FigureLine::averageDelay() const {
    return ratio(delayDays, late, 1);
}

std::string percentText(std::optional<double> value) {
    if (!value) return "—";
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", *value);
    return text;
}

// Returns nothing if a date cannot be parsed, a statement cannot be built or a query fails. A
// period without assignments is not a failure: it gives no lines and a total of zeros.
std::optional<StatisticsResult> 统计督办(const StatisticsQuery& q) {
    module::breadcrumb("007_1007_003");
    const auto from = store::parseDay(q.from), to = store::parseDay(q.to);
    if (!from || !to) return std::nullopt;
    const auto categories = categoriesQuery(q, *from, *to), notYetDue = notYetDueQuery(q, *from, *to);
    if (!categories || !notYetDue) return std::nullopt;
    // The map's order by key becomes the order of the lines, and operator[] starts a line at zeros
    // when its key first appears.
    std::map<std::string, FigureLine> byKey;
    auto rows = module::queryRows(*categories);
    if (!rows) return std::nullopt;
    for (bool more = rows.first(); more; more = rows.next())
        count(byKey[rows.field(0u).value_or("")], int(store::integerField(rows.field(1u)).value_or(-1)),
              int(std::max(0LL, store::integerField(rows.field(2u)).value_or(0))),
              std::max(0LL, store::integerField(rows.field(3u)).value_or(0)));
    auto due = module::queryRows(*notYetDue);
    if (!due) return std::nullopt;
    // count() has put every dated open assignment into overdue, so this loop must come second: 10
    // of them less 4 not yet due leaves 6. A key without a line is passed over, as creating one
    // here would give it a negative overdue.
    for (bool more = due.first(); more; more = due.next())
        if (const auto line = byKey.find(due.field(0u).value_or("")); line != byKey.end())
            line->second.overdue -= int(std::max(0LL, store::integerField(due.field(1u)).value_or(0)));
    StatisticsResult result;
    for (auto& [key, line] : byKey) {
        if (line.dispatched == 0) continue;
        // The key has to be set before the line is moved out of the map.
        line.key = key;
        result.lines.push_back(std::move(line));
    }
    addNames(q, result.lines);
    // The total adds up the counts, and its rates are worked out from these sums, not averaged
    // over the lines: 1 of 2 and 9 of 10 make 10 of 12, 83.3 %. Its key stays empty, which 统计明细
    // takes as every line.
    FigureLine& t = result.total;
    t.name = q.departments.empty() && q.wholeCompany ? "全公司" : "合计";
    for (const auto& l : result.lines) {
        t.dispatched += l.dispatched;
        t.completed += l.completed;
        t.onTime += l.onTime;
        t.late += l.late;
        t.noTime += l.noTime;
        t.open += l.open;
        t.overdue += l.overdue;
        t.refused += l.refused;
        t.terminated += l.terminated;
        t.delayDays += l.delayDays;
    }
    return result;
}

// Reads single assignments even where the figures came from the kept counts. A bad date or a
// failed statement or query gives an empty list, which the caller cannot tell from a line without
// assignments.
std::vector<CountedAssignment> 统计明细(const StatisticsQuery& q, const std::string& key) {
    module::breadcrumb("007_1007_004");
    std::vector<CountedAssignment> list;
    const auto from = store::parseDay(q.from), to = store::parseDay(q.to);
    if (!from || !to) return list;
    auto where = assignmentConditions(q, *from, *to);
    if (where && !key.empty()) {
        const auto line = module::statement(" AND " + keyColumn(q) + " = ?", {store::Text{key}});
        where = line ? std::optional(*where + *line) : std::nullopt;
    }
    if (!where) return list;
    // Leaves the quote open for the text that follows; the caller closes it, giving " WHEN 1 THEN
    // '按期完成'".
    const auto is = [](int countsAs) { return " WHEN " + std::to_string(countsAs) + " THEN '"; };
    // Both open categories fall to ELSE, where today's date decides. An assignment ending today is
    // not overdue, in step with notYetDueQuery, and one without an end day counts as 未完成 because a
    // comparison with NULL is not true.
    const std::string category = std::string("CASE a.counts_as") + is(onTime) + 按期完成 + "'" + is(late) +
                                 逾期完成 + "'" + is(completedWithoutTime) + 无时间记录 + "'" +
                                 is(refusedAs) + store::state::refused + "'" + is(terminatedAs) +
                                 store::state::terminated + "' ELSE IF(a.end_day < CURDATE(), '" +
                                 逾期未完成 + "', '" + 未完成 + "') END";
    auto rows = module::queryRows(
        "SELECT a.assignment_id, a.task_id, n.任务标题, a.employee, a.department, a.state, n.终止日期, " +
        category + " FROM zg_rw_stat_assignments a JOIN zg_rwnr n ON n.id = a.task_id WHERE " + *where +
        " ORDER BY a.department, a.employee, a.task_id");
    // The values follow the field order of CountedAssignment; the empty text holds the place of
    // the name, which is looked up afterwards.
    for (bool more = rows && rows.first(); more; more = rows.next())
        list.push_back({store::integerField(rows.field(0u)).value_or(-1),
                        store::integerField(rows.field(1u)).value_or(-1), rows.field(2u).value_or(""),
                        rows.field(3u).value_or(""), "", rows.field(4u).value_or(""),
                        rows.field(5u).value_or(""), rows.field(6u).value_or(""),
                        rows.field(7u).value_or("")});
    std::vector<std::string> employees, departments;
    for (const auto& a : list) {
        employees.push_back(a.employee);
        departments.push_back(a.department);
    }
    const auto names = module::职工姓名(employees);
    const auto departmentNames = module::部门名称(departments);
    // The department's code is overwritten with its name, so the codes had to be collected before.
    // An unknown department keeps its code, an unknown employee an empty name.
    for (auto& a : list) {
        if (const auto n = names.find(a.employee); n != names.end()) a.name = n->second;
        if (const auto d = departmentNames.find(a.department); d != departmentNames.end())
            a.department = d->second;
    }
    return list;
}

} // namespace supervision
