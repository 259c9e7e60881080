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

} // namespace store::journal
