/*
 * Builds the shared steps that the operations run inside a transaction attempt. A caller passes a
 * condition on zg_rwsp to findAssignment, then hands the row it got and the same condition to
 * changeState, which updates the assignment and adds its journal row. Both calls belong in one
 * attempt, because the state read by the first is the guard of the second.
 */
#include "operations/Operation.h"

#include "base/State.h"
#include "store/Journal.h"
#include "store/Store.h"
#include "suite/Suite.h"

namespace operations {

suite::Site siteOf(const suite::Actor& actor, std::string tables) {
    return {actor.conn, actor.employee, std::move(tables)};
}

void breadcrumb(const suite::Actor& actor, const char* code) {
    suite::services().错误报告(code, actor.employee, module::模块版本);
}

Found findAssignment(suite::Attempt& attempt, std::string_view boundCondition) {
    auto rows = attempt.query("SELECT 编号, 任务编号, 职工编号, 任务状态 FROM zg_rwsp WHERE " +
                              std::string(boundCondition));
    // A failed read sets readFailed, while a read that selects no row leaves both members at their
    // defaults, so callers can tell the two apart.
    if (!rows) return {true, std::nullopt};
    if (!rows.first()) return {};
    // A field without a value becomes empty text, and an id that does not parse becomes 0.
    auto text = [&](unsigned i) { return rows.field(i).value_or(""); };
    return {false, Assignment{store::integerOf(text(0)).value_or(0), store::integerOf(text(1)).value_or(0),
                              text(2), text(3)}};
}

std::optional<std::string> ownAssignment(suite::Attempt& attempt, std::string_view taskId) {
    return attempt.statement("职工编号 = ? AND 任务编号 = ?",
                             {store::Text{attempt.site().employee}, store::Text{taskId}});
}

suite::Step changeState(suite::Attempt& attempt, const Assignment& a, std::string_view boundCondition,
                        store::Change change, const char* cause, Unchanged unchanged,
                        std::optional<long long> letter) {
    const auto update = store::stateUpdate(attempt.connection(), change, boundCondition, a.state);
    if (!update) return suite::Step::failed;
    if (!attempt.execute(*update)) return attempt.failed("00004", store::zg_rwsp::table, *update);
    // If another session moved the assignment on after it was read, the guard on a.state matches
    // no row and the count is 0. The step then ends as a conflict before any journal row is
    // written.
    if (attempt.affectedRows() != 1) {
        if (unchanged == Unchanged::reported)
            attempt.logAfterRollback("00004", store::zg_rwsp::table, *update);
        if (unchanged == Unchanged::reportedAndKept) attempt.log("00004", store::zg_rwsp::table, *update);
        return suite::Step::conflict;
    }
    attempt.log("00003", store::zg_rwsp::table, *update);
    // The guard has just matched, so a.state is the state the row really left and can be
    // journalled as stateBefore.
    const auto journal =
        store::journal::insert(attempt.connection(), {.assignment = a.id,
                                                      .task = a.task,
                                                      .employee = a.employee,
                                                      .stateBefore = a.state,
                                                      .stateAfter = store::transition(change).to,
                                                      .actor = attempt.site().employee,
                                                      .cause = cause,
                                                      .letter = letter});
    // A journal row that cannot be built or inserted fails the whole step, so that the state
    // change is not kept without its history.
    return journal && attempt.execute(*journal) ? suite::Step::done : suite::Step::failed;
}

long long insertedId(suite::Attempt& attempt) {
    // The value belongs to the connection and a later insert replaces it, so read it right after
    // the insert it is meant for.
    return store::integerOf(attempt.value("SELECT LAST_INSERT_ID() AS id", "id")).value_or(0);
}

} // namespace operations
