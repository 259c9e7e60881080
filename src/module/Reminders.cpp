#include "module/Reminders.h"

#include "base/NameLookup.h"
#include "base/HostSql.h"
#include "base/Overdue.h"
#include "base/State.h"
#include "store/Store.h"
#include "suite/Suite.h"
#include "suite/Transaction.h"

#include <charconv>
#include <map>
#include <vector>

namespace module {

namespace {

constexpr const char* recordTable = "suite_task_reminders";
constexpr const char* dueKind = "到期";
constexpr const char* overdueKind = "逾期";

// Configuration "任务提醒天数" of group "007": a whole number of days from 0; 1 when unset or not one.
long long reminderDays() {
    std::string setting = suite::services().取配置(state().数据库句柄, "任务提醒天数", "007");
    setting.erase(0, setting.find_first_not_of(' '));
    setting.erase(setting.find_last_not_of(' ') + 1);
    long long days = 0;
    const auto [end, error] = std::from_chars(setting.data(), setting.data() + setting.size(), days);
    return error == std::errc() && end == setting.data() + setting.size() && days >= 0 ? days : 1;
}

struct Recorded {
    std::string kind, employee, issuer, title, endDate;
    long long assignment = 0, taskId = 0;
};

// The open assignments whose task ends within the days or has ended, with their kind, that have no
// reminder of that kind today. A query: an end date that is no date gives no row and no failure.
std::vector<Recorded> unremindedAssignments(long long days) {
    std::vector<Recorded> out;
    const std::string endDate = "STR_TO_DATE(n.终止日期, '%Y-%c-%e')";
    const auto sql =
        statement("SELECT * FROM (SELECT CASE WHEN " + endDate +
                      " < CURDATE() THEN ? ELSE ? END AS kind, s.编号, "
                      "s.职工编号, n.发送人编号, n.任务标题, n.终止日期, n.id FROM zg_rwnr n JOIN zg_rwsp s "
                      "ON s.任务编号 = "
                      "CAST(n.id AS CHAR) WHERE n.终止日期 <> '' AND " +
                      endDate + " <= CURDATE() + INTERVAL ? DAY AND s.任务状态 NOT IN (" + finalStatesList() +
                      ")) AS d WHERE NOT EXISTS (SELECT 1 FROM " + recordTable +
                      " r WHERE r.assignment = d.编号 AND r.reminded_on = CURDATE() AND r.kind = d.kind) "
                      "ORDER BY d.发送人编号, d.id, d.编号",
                  {store::Text{overdueKind}, store::Text{dueKind}, days});
    if (!sql) return out;
    auto rows = queryRows(*sql);
    if (!rows) return out;
    auto number = [&](unsigned i) {
        const std::string text = rows.field(i).value_or("");
        long long value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    };
    for (bool more = rows.first(); more; more = rows.next()) {
        auto text = [&](unsigned i) { return rows.field(i).value_or(""); };
        out.push_back({text(0), text(2), text(3), text(4), text(5), number(1), number(6)});
    }
    return out;
}

// One statement for all of them: a run at the same time that recorded one already makes this
// one fail on the key, so that nothing is sent twice.
bool record(const std::vector<Recorded>& reminders) {
    std::string values;
    for (const auto& r : reminders) {
        const auto row = statement("(?, CURDATE(), ?)", {r.assignment, store::Text{r.kind}});
        if (!row) return false;
        values += (values.empty() ? "" : ", ") + *row;
    }
    const std::string sql =
        std::string("INSERT INTO ") + recordTable + " (assignment, reminded_on, kind) VALUES " + values;
    const bool ok = execute(sql);
    logStatement(ok ? "00001" : "00002", recordTable, sql);
    return ok;
}

// The issuer's overdue assignments in one text: each task once, with its recipients' names.
std::string summaryOf(const std::vector<const Recorded*>& overdue, const module::名称表& names) {
    std::string text = "逾期未完成 " + std::to_string(overdue.size()) + " 项：";
    long long lastTask = -1;
    for (const Recorded* r : overdue) {
        const auto name = names.find(r->employee);
        const std::string who = name == names.end() ? r->employee : name->second;
        if (r->taskId != lastTask)
            text += std::string(lastTask == -1 ? "" : "）；") + r->title + "（终止日期 " + r->endDate + "：" +
                    who;
        else
            text += "、" + who;
        lastTask = r->taskId;
    }
    return text + "）";
}

} // namespace

int 发送任务提醒() {
    breadcrumb("007_2001_010");
    const auto& s = state();
    const auto reminders = unremindedAssignments(reminderDays());
    if (reminders.empty()) return 0;
    // Recorded before anything is sent: a failure later loses a reminder, it never repeats one.
    if (suite::Transaction({s.数据库句柄, s.当前职工编号, recordTable}).run([&](suite::Attempt&) {
            return record(reminders) ? suite::Step::done : suite::Step::failed;
        }) != suite::Outcome::stored)
        return 0;
    breadcrumb("007_2001_010");
    std::map<std::string, std::vector<const Recorded*>> overdueByIssuer;
    std::vector<std::string> people;
    int sent = 0;
    for (const auto& r : reminders) {
        if (r.kind == overdueKind) {
            overdueByIssuer[r.issuer].push_back(&r);
            people.push_back(r.employee);
            continue;
        }
        suite::services().通知(s.数据库句柄, r.issuer, r.employee + ",", "您有任务即将到期，请及时处理。",
                               store::escapeSqlText("任务标题：" + r.title + "，终止日期：" + r.endDate),
                               "007", s.当前菜单编号, int(r.taskId));
        ++sent;
    }
    const auto names = module::职工姓名(people);
    for (const auto& [issuer, overdue] : overdueByIssuer) {
        suite::services().通知(s.数据库句柄, issuer, issuer + ",", "您下发的任务有逾期未完成的分配，请查阅。",
                               store::escapeSqlText(summaryOf(overdue, names)), "007", s.当前菜单编号, 1);
        ++sent;
    }
    return sent;
}

} // namespace module
