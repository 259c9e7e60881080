#include "store/Journal.h"

namespace store::journal {

namespace {

constexpr const char* columns =
    "INSERT INTO zg_rwsp_journal (assignment_id, task_id, employee, state_before, state_after, changed_at, "
    "actor, cause, notified, channel, step, message, letter_id) VALUES ";

std::optional<std::string> values(Connection c, const Entry& e) {
    auto sql =
        bind(c, "(?, ?, ?, ?, ?, NOW(), ?, ?, ?, ?, ?, ?, ",
             {e.assignment, e.task, Text{e.employee}, Text{e.stateBefore}, Text{e.stateAfter}, Text{e.actor},
              Text{e.cause}, Text{e.notified}, Text{e.channel}, Text{e.step}, Text{e.message}});
    if (!sql) return std::nullopt;
    return *sql + (e.letter ? std::to_string(*e.letter) : "NULL") + ")";
}

} // namespace

std::optional<std::string> insert(Connection c, const Entry& e) {
    const auto row = values(c, e);
    if (!row) return std::nullopt;
    return columns + *row;
}

std::optional<std::string> insertRows(Connection c, const std::vector<Entry>& entries) {
    if (entries.empty()) return std::nullopt;
    std::string sql = columns;
    for (const Entry& e : entries) {
        const auto row = values(c, e);
        if (!row) return std::nullopt;
        sql += (&e == &entries.front() ? "" : ", ") + *row;
    }
    return sql;
}

std::optional<std::string> insertPublished(Connection c, long long task, std::string_view actor) {
    return bind(c,
                "INSERT INTO zg_rwsp_journal (assignment_id, task_id, employee, state_before, state_after, "
                "changed_at, actor, cause) SELECT 编号, ?, 职工编号, '', 任务状态, NOW(), ?, ? FROM zg_rwsp "
                "WHERE 任务编号 = ?",
                {task, Text{actor}, Text{cause::published}, Text{std::to_string(task)}});
}

std::string deleteOfTask(long long task) {
    return "DELETE FROM zg_rwsp_journal WHERE task_id = " + std::to_string(task);
}

std::optional<std::string> insertKeepingState(Connection c, const std::vector<long long>& assignments,
                                              const Entry& e, std::string_view condition) {
    if (assignments.empty()) return std::nullopt;
    std::string numbers;
    for (long long a : assignments)
        numbers += (numbers.empty() ? "" : ", ") + std::to_string(a);
    auto sql =
        bind(c,
             "INSERT INTO zg_rwsp_journal (assignment_id, task_id, employee, state_before, state_after, "
             "changed_at, actor, cause, notified, channel, step, message) SELECT s.编号, s.任务编号, "
             "s.职工编号, s.任务状态, s.任务状态, NOW(), ?, ?, s.职工编号, ?, ?, ? FROM zg_rwsp s WHERE "
             "s.编号 IN (",
             {Text{e.actor}, Text{e.cause}, Text{e.channel}, Text{e.step}, Text{e.message}});
    if (!sql) return std::nullopt;
    return *sql + numbers + ") AND (" + std::string(condition) + ")";
}

} // namespace store::journal
