#include "supervision/Statistics.h"

#include "base/State.h"
#include "supervision/RecipientProgress.h"

#include "base/HostSql.h"
#include "base/NameLookup.h"
#include "base/Overdue.h"
#include "store/Journal.h"
#include "store/Store.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

namespace supervision {

namespace {

long long number(const std::optional<std::string>& text) {
    long long value = 0;
    if (!text || std::from_chars(text->data(), text->data() + text->size(), value).ec != std::errc())
        return -1;
    return value;
}

} // namespace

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
        const long long task = number(rows.field(0u));
        const std::string state = rows.field(1u).value_or("");
        const int count = int(number(rows.field(2u))), late = int(number(rows.field(3u)));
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
            c.open += count;
            c.overdue += std::max(late, 0);
        }
    }
    return figures;
}

namespace {

// What an assignment counts as; the categories are also the drill-down's texts.
constexpr const char* 按期完成 = "按期完成";
constexpr const char* 逾期完成 = "逾期完成";
constexpr const char* 未完成 = "未完成";
constexpr const char* 逾期未完成 = "逾期未完成";

// The stored dates of a column in the period: the month prefixes ("2027-1-", "2027-01-") as LIKE
// conditions that the column's index serves, then the exact dates. Stored times and dates may or may
// not carry leading zeros; %c and %e read both. The prefixes are left out for a period too long to
// list.
std::optional<std::string> periodCondition(const char* column, const char* format, const StatisticsQuery& q) {
    const std::string day = std::string("DATE(STR_TO_DATE(NULLIF(") + column + ", ''), '" + format + "'))";
    auto exact = module::statement(day + " BETWEEN ? AND ?", {store::Text{q.from}, store::Text{q.to}});
    int y0 = 0, m0 = 0, y1 = 0, m1 = 0;
    if (!exact || std::sscanf(q.from.c_str(), "%d-%d", &y0, &m0) != 2 ||
        std::sscanf(q.to.c_str(), "%d-%d", &y1, &m1) != 2)
        return exact;
    const int months = (y1 - y0) * 12 + (m1 - m0) + 1;
    if (months < 1 || months > 36) return exact;
    std::string prefixes;
    for (int i = 0; i < months; ++i) {
        const int y = y0 + (m0 - 1 + i) / 12, m = (m0 - 1 + i) % 12 + 1;
        char plain[24], padded[24];
        std::snprintf(plain, sizeof plain, "%d-%d-%%", y, m);
        std::snprintf(padded, sizeof padded, "%d-%02d-%%", y, m);
        for (const std::string prefix : {plain, padded}) {
            prefixes += (prefixes.empty() ? "" : " OR ") + std::string(column) + " LIKE '" + prefix + "'";
            if (m >= 10) break; // both forms are the same
        }
    }
    return "(" + prefixes + ") AND " + *exact;
}

// Every assignment the query covers, one row each with its category.
// withDepartments: joins each recipient's department (column department) and keeps to the chosen
// ones; without, the caller joins them once per employee.
std::optional<std::string> assignmentsQuery(const StatisticsQuery& q, bool withDepartments) {
    namespace c = store::journal::cause;
    using namespace store::state;
    const auto period = q.basis == PeriodBasis::published
                            ? periodCondition("n.发布时间", "%Y-%c-%e %H:%i:%s", q)
                            : periodCondition("n.终止日期", "%Y-%c-%e", q);
    if (!period) return std::nullopt;
    std::string where = *period;
    if (!q.wholeCompany) {
        const auto mine = module::statement(" AND n.发送人编号 = ?", {store::Text{q.viewer}});
        if (!mine) return std::nullopt;
        where += *mine;
    }
    if (withDepartments && !q.departments.empty()) {
        const auto in = module::statement(" AND p.所属部门 IN (?)", {store::TextList{q.departments}});
        if (!in) return std::nullopt;
        where += *in;
    }
    const std::string done = std::string("x.state = '") + completed + "' AND x.done_at IS NOT NULL";
    return std::string("SELECT x.*, CASE WHEN ") + done +
           " AND (x.end_day IS NULL OR DATE(x.done_at) <= x.end_day) THEN '" + 按期完成 + "' WHEN " + done +
           " THEN '" + 逾期完成 + "' WHEN x.state = '" + completed + "' THEN '" + 无时间记录 +
           "' WHEN x.state IN ('" + refused + "', '" + terminated +
           "') THEN x.state WHEN x.end_day < CURDATE() THEN '" + 逾期未完成 + "' ELSE '" + 未完成 +
           "' END AS category FROM (SELECT s.编号 AS assignment, n.id AS task, n.任务标题 AS title, "
           "s.职工编号 AS "
           "employee, " +
           (withDepartments ? "COALESCE(p.所属部门, '') AS department, " : "") +
           "s.任务状态 AS state, n.终止日期 AS end_text, STR_TO_DATE(NULLIF(n.终止日期, ''), '%Y-%c-%e') AS "
           "end_day, IF(s.任务状态 = '" +
           completed + "', (SELECT MAX(j.changed_at) FROM " + store::journal::table +
           " j WHERE j.assignment_id = s.编号 AND j.cause = '" + c::approved + "' AND j.state_after = '" +
           completed +
           "'), NULL) AS done_at FROM zg_rwnr n JOIN zg_rwsp s ON s.任务编号 = CAST(n.id AS CHAR) " +
           (withDepartments ? "LEFT JOIN personnel_file p ON p.员工编号 = s.职工编号 " : "") + "WHERE " +
           where + ") x";
}

std::string groupColumn(const StatisticsQuery& q) {
    return q.byEmployee ? "y.employee" : "y.department";
}

// The figures summed per employee first, so that each recipient's department is looked up once.
std::optional<std::string> figuresQuery(const StatisticsQuery& q) {
    const auto inner = assignmentsQuery(q, false);
    if (!inner) return std::nullopt;
    using namespace store::state;
    const std::string perEmployee =
        "SELECT y.employee, COUNT(*) AS c0, SUM(y.state = '" + std::string(completed) +
        "') AS c1, SUM(y.category = '" + 按期完成 + "') AS c2, SUM(y.category = '" + 逾期完成 +
        "') AS c3, SUM(y.category = '" + 无时间记录 + "') AS c4, SUM(y.state NOT IN (" +
        module::finalStatesList() + ")) AS c5, SUM(y.category = '" + 逾期未完成 +
        "') AS c6, SUM(y.state = '" + refused + "') AS c7, SUM(y.state = '" + terminated +
        "') AS c8, SUM(IF(y.category = '" + 逾期完成 +
        "', DATEDIFF(DATE(y.done_at), y.end_day), 0)) AS c9 FROM (" + *inner + ") y GROUP BY y.employee";
    const std::string key = q.byEmployee ? "e.employee" : "COALESCE(p.所属部门, '')";
    std::string where;
    if (!q.departments.empty()) {
        const auto in =
            module::statement(" WHERE COALESCE(p.所属部门, '') IN (?)", {store::TextList{q.departments}});
        if (!in) return std::nullopt;
        where = *in;
    }
    return "SELECT " + key +
           ", SUM(e.c0), SUM(e.c1), SUM(e.c2), SUM(e.c3), SUM(e.c4), SUM(e.c5), SUM(e.c6), SUM(e.c7), "
           "SUM(e.c8), "
           "SUM(e.c9) FROM (" +
           perEmployee + ") e LEFT JOIN personnel_file p ON p.员工编号 = e.employee" + where + " GROUP BY " +
           key + " ORDER BY " + key;
}

void addNames(const StatisticsQuery& q, std::vector<FigureLine>& lines) {
    std::vector<std::string> keys;
    for (const auto& l : lines)
        keys.push_back(l.key);
    const auto names = q.byEmployee ? module::职工姓名(keys) : module::部门名称(keys);
    for (auto& l : lines) {
        const auto found = names.find(l.key);
        l.name = found != names.end() ? found->second : l.key.empty() ? "（无部门）" : l.key;
    }
}

std::optional<double> ratio(long long part, long long whole, double factor) {
    if (whole <= 0) return std::nullopt;
    return factor * double(part) / double(whole);
}

} // namespace

std::optional<double> FigureLine::completionRate() const {
    return ratio(completed, dispatched, 100);
}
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

std::optional<StatisticsResult> 统计督办(const StatisticsQuery& q) {
    module::breadcrumb("007_1007_003");
    const auto sql = figuresQuery(q);
    if (!sql) return std::nullopt;
    auto rows = module::queryRows(*sql);
    if (!rows) return std::nullopt;
    StatisticsResult result;
    for (bool more = rows.first(); more; more = rows.next()) {
        FigureLine l;
        l.key = rows.field(0u).value_or("");
        int* counts[] = {&l.dispatched, &l.completed, &l.onTime,  &l.late,      &l.noTime,
                         &l.open,       &l.overdue,   &l.refused, &l.terminated};
        for (unsigned i = 0; i < std::size(counts); ++i)
            *counts[i] = int(std::max(0LL, number(rows.field(i + 1))));
        l.delayDays = std::max(0LL, number(rows.field(10u)));
        result.lines.push_back(std::move(l));
    }
    addNames(q, result.lines);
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

std::vector<CountedAssignment> 统计明细(const StatisticsQuery& q, const std::string& key) {
    module::breadcrumb("007_1007_004");
    std::vector<CountedAssignment> list;
    const auto inner = assignmentsQuery(q, true);
    if (!inner) return list;
    std::string sql = "SELECT y.assignment, y.task, y.title, y.employee, y.department, y.state, y.end_text, "
                      "y.category FROM (" +
                      *inner + ") y";
    if (!key.empty()) {
        const auto condition = module::statement(" WHERE " + groupColumn(q) + " = ?", {store::Text{key}});
        if (!condition) return list;
        sql += *condition;
    }
    auto rows = module::queryRows(sql + " ORDER BY y.department, y.employee, y.task");
    for (bool more = rows && rows.first(); more; more = rows.next())
        list.push_back({number(rows.field(0u)), number(rows.field(1u)), rows.field(2u).value_or(""),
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
    for (auto& a : list) {
        if (const auto n = names.find(a.employee); n != names.end()) a.name = n->second;
        if (const auto d = departmentNames.find(a.department); d != departmentNames.end())
            a.department = d->second;
    }
    return list;
}

} // namespace supervision
