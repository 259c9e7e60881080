#include "operations/Assignments.h"

#include "operations/Operation.h"
#include "store/Journal.h"
#include "store/Store.h"
#include "store/Transitions.h"

namespace operations {

namespace {

// The change of the actor's own assignment when it is in the state the change comes from; `elsewhere`
// is the step for an assignment in another state.
suite::Outcome changeOwn(const suite::Actor& actor, long long taskId, store::Change change, const char* cause,
                         suite::Step elsewhere) {
    const auto body = [&](suite::Attempt& attempt) {
        const auto key = ownAssignment(attempt, std::to_string(taskId));
        if (!key) return suite::Step::failed;
        const Found found = findAssignment(attempt, *key);
        if (found.readFailed) return suite::Step::failed;
        if (!found.row || found.row->state != store::transition(change).from.front()) return elsewhere;
        return changeState(attempt, *found.row, *key, change, cause, Unchanged::reported);
    };
    return suite::Transaction(siteOf(actor, store::zg_rwsp::table)).run(body);
}

} // namespace

std::optional<std::string> createLateAssignment(const suite::Actor& actor, long long taskId) {
    const std::string taskIdText = std::to_string(taskId);
    struct Made {
        bool inserted = false;
        std::string state;
    } made;
    const auto body = [&](suite::Attempt& attempt, Made& out) {
        const auto insert = attempt.statement(
            "INSERT IGNORE INTO zg_rwsp (职工编号, 任务编号, 是否查看, 任务状态) SELECT ?, ?, ?, ? FROM "
            "zg_rwnr WHERE id = ?",
            {store::Text{actor.employee}, store::Text{taskIdText}, store::Text{store::flag::yes},
             store::Text{store::state::notAccepted}, taskId});
        const auto key = ownAssignment(attempt, std::to_string(taskId));
        if (!insert || !key) return suite::Step::failed;
        // A row made meanwhile elsewhere is an ignored duplicate, with a warning.
        if (!attempt.execute(*insert, suite::Attempt::Warnings::expected)) return suite::Step::failed;
        out.inserted = attempt.affectedRows() == 1;
        if (out.inserted) {
            const auto journal =
                store::journal::insert(attempt.connection(), {.assignment = insertedId(attempt),
                                                              .task = taskId,
                                                              .employee = actor.employee,
                                                              .stateAfter = store::state::notAccepted,
                                                              .actor = actor.employee,
                                                              .cause = store::journal::cause::opened});
            if (!journal || !attempt.execute(*journal)) return suite::Step::failed;
        }
        const Found found = findAssignment(attempt, *key);
        if (found.readFailed) return suite::Step::failed;
        if (!found.row) return suite::Step::conflict; // the task is gone
        out.state = out.inserted ? store::state::unread : found.row->state;
        return suite::Step::done;
    };
    if (suite::Transaction(siteOf(actor, store::zg_rwsp::table)).run<Made>(made, body) !=
        suite::Outcome::stored)
        return std::nullopt;
    return made.state;
}

suite::Outcome markRead(const suite::Actor& actor, long long taskId) {
    return changeOwn(actor, taskId, store::Change::markRead, store::journal::cause::read, suite::Step::done);
}

suite::Outcome acceptTask(const suite::Actor& actor, long long taskId) {
    return changeOwn(actor, taskId, store::Change::accept, store::journal::cause::accepted,
                     suite::Step::conflict);
}

} // namespace operations
