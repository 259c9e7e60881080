#include "operations/Urge.h"

#include "base/Overdue.h"
#include "operations/Operation.h"
#include "store/Journal.h"
#include "store/Store.h"
#include "suite/Suite.h"

#include <algorithm>
#include <unordered_map>

namespace operations {

namespace {

std::string numberList(const std::vector<long long>& numbers) {
    std::string list;
    for (long long n : numbers)
        list += (list.empty() ? "" : ", ") + std::to_string(n);
    return list;
}

// The SQL condition "the journal row j is an urge within the interval".
std::string urgeWithinInterval() {
    return std::string("j.cause = '") + store::journal::cause::urged +
           "' AND j.changed_at > NOW() - INTERVAL " + std::to_string(urgeIntervalMinutes) + " MINUTE";
}

// The SQL condition "the assignment s was urged within the interval".
std::string urgedRecently() {
    return std::string("EXISTS (SELECT 1 FROM ") + store::journal::table +
           " j WHERE j.assignment_id = s.编号 AND " + urgeWithinInterval() + ")";
}

struct UrgeFound {
    UrgeOutcome outcome;
    std::string title, endDate;
    std::vector<std::string> recipients;
};

// The time ("09:05") of the last urge within the interval of each of the assignments urged in it.
std::optional<std::unordered_map<long long, std::string>>
lastUrges(suite::Attempt& attempt, const std::vector<long long>& assignments) {
    auto rows = attempt.query("SELECT j.assignment_id, DATE_FORMAT(MAX(j.changed_at), '%H:%i') FROM " +
                              std::string(store::journal::table) + " j WHERE j.assignment_id IN (" +
                              numberList(assignments) + ") AND " + urgeWithinInterval() +
                              " GROUP BY j.assignment_id");
    if (!rows) return std::nullopt;
    std::unordered_map<long long, std::string> found;
    for (bool more = rows.first(); more; more = rows.next())
        found[store::integerField(rows.field(0u)).value_or(0)] = rows.field(1u).value_or("");
    return found;
}

suite::Step urgeBody(suite::Attempt& attempt, UrgeFound& found, const UrgeRequest& r) {
    // The task and the named assignments of it in one read: a row for the task alone when none is.
    // The assignments are found by their numbers; whether each is of the task is a column, so that
    // the read does not go through all of the task's assignments.
    const std::string taskId = std::to_string(r.task);
    const auto read =
        attempt.statement("SELECT n.发送人编号, n.任务标题, n.终止日期, s.编号, s.职工编号, "
                          "s.任务状态, s.任务编号 = ? FROM zg_rwnr n LEFT JOIN zg_rwsp s ON s.编号 IN (" +
                              numberList(r.assignments) + ") WHERE n.id = ?",
                          {store::Text{taskId}, r.task});
    if (!read) return suite::Step::failed;
    auto rows = attempt.query(*read);
    if (!rows) return suite::Step::failed;
    if (!rows.first()) {
        for (long long a : r.assignments)
            found.outcome.skipped.push_back({a, UrgeRefusal::gone, {}, {}});
        return suite::Step::conflict;
    }
    if (!r.supervisor && rows.field(0u).value_or("") != r.by.employee) {
        found.outcome.allowed = false;
        return suite::Step::conflict;
    }
    found.title = rows.field(1u).value_or("");
    found.endDate = rows.field(2u).value_or("");
    struct Row {
        std::string employee, state;
    };
    std::unordered_map<long long, Row> byNumber;
    for (bool more = true; more; more = rows.next())
        if (rows.field(3u) && rows.field(6u) == "1")
            byNumber[store::integerField(rows.field(3u)).value_or(0)] = {rows.field(4u).value_or(""),
                                                                      rows.field(5u).value_or("")};
    std::vector<long long> open;
    for (long long a : r.assignments)
        if (const auto row = byNumber.find(a); row != byNumber.end() &&
                                               !store::isFinalState(row->second.state) &&
                                               std::find(open.begin(), open.end(), a) == open.end())
            open.push_back(a);

    // The state and the hour are decided again by the insert itself, so that a recipient's step or
    // another issuer's urge made since the read is not overridden.
    auto condition = attempt.statement(
        "s.任务编号 = ? AND s.任务状态 NOT IN (" + module::finalStatesList() + ")", {store::Text{taskId}});
    if (!condition) return suite::Step::failed;
    if (!r.againWithinHour) *condition += " AND NOT " + urgedRecently();
    store::journal::Entry entry;
    entry.actor = r.by.employee;
    entry.cause = store::journal::cause::urged;
    entry.channel = urgeChannel;
    entry.message = r.message;
    const auto insert = [&](const std::vector<long long>& assignments) {
        const auto sql =
            store::journal::insertKeepingState(attempt.connection(), assignments, entry, *condition);
        return sql && attempt.execute(*sql);
    };

    // Usually none of them was urged within the hour: all are urged at once. Only when the insert left
    // some out is it undone and the last urges read, to say who was left out and why; one left out
    // for another reason was changed meanwhile, and the insert again would leave him out too.
    std::unordered_map<long long, std::string> urgedAt;
    bool stored = false;
    if (!open.empty() && !r.againWithinHour) {
        if (!attempt.execute("SAVEPOINT urge_all") || !insert(open)) return suite::Step::failed;
        const long long inserted = attempt.affectedRows();
        stored = inserted == static_cast<long long>(open.size());
        if (!stored) {
            if (!attempt.execute("ROLLBACK TO SAVEPOINT urge_all")) return suite::Step::failed;
            const auto last = lastUrges(attempt, open);
            if (!last) return suite::Step::failed;
            if (static_cast<long long>(open.size()) - inserted > static_cast<long long>(last->size()))
                return suite::Step::conflict;
            urgedAt = *last;
        }
    }
    std::vector<long long> urged;
    for (long long a : r.assignments) {
        const auto row = byNumber.find(a);
        const auto last = urgedAt.find(a);
        if (row == byNumber.end())
            found.outcome.skipped.push_back({a, UrgeRefusal::gone, {}, {}});
        else if (store::isFinalState(row->second.state))
            found.outcome.skipped.push_back({a, UrgeRefusal::final, row->second.state, {}});
        else if (last != urgedAt.end())
            found.outcome.skipped.push_back({a, UrgeRefusal::urgedWithinHour, {}, last->second});
        else if (std::find(urged.begin(), urged.end(), a) == urged.end()) {
            urged.push_back(a);
            found.recipients.push_back(row->second.employee);
        }
    }
    if (urged.empty()) return suite::Step::done;
    if (!stored) {
        if (!insert(urged)) return suite::Step::failed;
        if (attempt.affectedRows() != static_cast<long long>(urged.size())) return suite::Step::conflict;
    }
    found.outcome.urged = std::move(urged);
    return suite::Step::done;
}

} // namespace

UrgeOutcome urge(const UrgeRequest& r) {
    breadcrumb(r.by, "007_1007_002");
    UrgeFound found;
    const suite::Outcome outcome =
        suite::Transaction(siteOf(r.by, store::journal::table))
            .run<UrgeFound>(found, [&](suite::Attempt& a, UrgeFound& f) { return urgeBody(a, f, r); });
    found.outcome.outcome = outcome;
    if (outcome != suite::Outcome::stored) {
        found.outcome.urged.clear();
        return found.outcome;
    }
    if (!found.recipients.empty()) {
        std::string recipients;
        for (const auto& e : found.recipients)
            recipients += e + ",";
        std::string detail = "任务标题：" + store::escapeSqlText(found.title) + "，终止日期：" +
                             (found.endDate.empty() ? std::string("未定义") : found.endDate);
        if (!r.message.empty()) detail += "，催办说明：" + store::escapeSqlText(r.message);
        // Told only once committed, so that nobody hears of an urge that was rolled back.
        suite::services().通知(r.by.conn, r.by.employee, recipients, "您的任务被催办，请尽快处理。", detail,
                               "007", r.by.menu, static_cast<int>(r.task));
    }
    return found.outcome;
}

} // namespace operations
