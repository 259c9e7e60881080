#include "module/Reminders.h"

#include "issuing/NameLookup.h"
#include "module/HostSql.h"
#include "module/Overdue.h"
#include "module/State.h"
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

// Records, under this run's mark, every open assignment whose task's end date satisfies the
// condition and that has no record of this kind today; true when the statement ran.
bool record(const std::string& run, const char* kind, const std::string& endCondition) {
    const auto sql = statement(std::string("INSERT IGNORE INTO ") + recordTable +
                                   " (assignment, reminded_on, kind, run) SELECT s.编号, CURDATE(), ?, ? "
                                   "FROM zg_rwnr n JOIN zg_rwsp s ON s.任务编号 = CAST(n.id AS CHAR) WHERE " +
                                   endCondition + " AND s.任务状态 NOT IN (" + finalStatesList() + ")",
                               {store::Text{kind}, store::Text{run}});
    if (!sql || !execute(*sql)) {
        if (sql) logStatement("00002", recordTable, *sql);
        return false;
    }
    logStatement("00001", recordTable, *sql);
    return true;
}

struct Recorded {
    std::string kind, employee, issuer, title, endDate;
    long long taskId = 0;
};

std::vector<Recorded> recordedBy(const std::string& run) {
    std::vector<Recorded> out;
    const auto sql =
        statement(std::string("SELECT r.kind, s.职工编号, n.发送人编号, n.任务标题, n.终止日期, n.id FROM ") +
                      recordTable +
                      " r JOIN zg_rwsp s ON s.编号 = r.assignment JOIN zg_rwnr n ON n.id = s.任务编号 "
                      "WHERE r.run = ? ORDER BY n.发送人编号, n.id, s.编号",
                  {store::Text{run}});
    if (!sql) return out;
    auto rows = queryRows(*sql);
    if (!rows) return out;
    for (bool more = rows.first(); more; more = rows.next()) {
        auto text = [&](unsigned i) { return rows.field(i).value_or(""); };
        long long id = 0;
        const std::string idText = text(5);
        std::from_chars(idText.data(), idText.data() + idText.size(), id);
        out.push_back({text(0), text(1), text(2), text(3), text(4), id});
    }
    return out;
}

// The issuer's overdue assignments in one text: each task once, with its recipients' names.
std::string summaryOf(const std::vector<const Recorded*>& overdue, const issuing::名称表& names) {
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
    const std::string run = suite::services().单项查询(s.数据库句柄, "SELECT UUID() AS run", "run");
    if (run.empty()) return 0;
    const std::string days = std::to_string(reminderDays());
    const std::string endDate = "STR_TO_DATE(n.终止日期, '%Y-%c-%e')";
    {
        suite::Transaction transaction(s.数据库句柄, recordTable);
        if (!record(run, dueKind,
                    "n.终止日期 <> '' AND " + endDate + " BETWEEN CURDATE() AND CURDATE() + INTERVAL " +
                        days + " DAY") ||
            !record(run, overdueKind, endDatePassed("n")))
            return 0;
        // Recorded before anything is sent: a failure later loses a reminder, it never repeats one.
        transaction.commit();
    }
    breadcrumb("007_2001_010");
    const auto recorded = recordedBy(run);
    std::map<std::string, std::vector<const Recorded*>> overdueByIssuer;
    std::vector<std::string> people;
    int sent = 0;
    for (const auto& r : recorded) {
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
    const auto names = issuing::职工姓名(people);
    for (const auto& [issuer, overdue] : overdueByIssuer) {
        suite::services().通知(s.数据库句柄, issuer, issuer + ",", "您下发的任务有逾期未完成的分配，请查阅。",
                               store::escapeSqlText(summaryOf(overdue, names)), "007", s.当前菜单编号, 1);
        ++sent;
    }
    return sent;
}

} // namespace module
