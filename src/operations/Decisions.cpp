#include "operations/Decisions.h"

#include "operations/Operation.h"
#include "store/Journal.h"
#include "store/Store.h"
#include "store/Transitions.h"

namespace operations {

DecisionOutcome 决定分配(const suite::Actor& actor, long long assignment, 决定 kind) {
    const auto body = [&](suite::Attempt& attempt, DecisionOutcome& found) {
        const auto key = attempt.statement("编号 = ?", {assignment});
        if (!key) return suite::Step::failed;
        const Found assignmentFound = findAssignment(attempt, *key);
        if (assignmentFound.readFailed) return suite::Step::failed;
        found.result = 决定结果::状态已变化;
        if (!assignmentFound.row) return suite::Step::conflict;
        found.state = assignmentFound.row->state;
        if (store::isFinalState(found.state)) {
            found.result = 决定结果::已是最终状态;
            return suite::Step::conflict;
        }
        const auto change = kind == 决定::任务终止 ? std::optional(store::Change::terminate)
                                                   : store::approvalFrom(found.state);
        if (!change) {
            found.result = 决定结果::不在待审批状态;
            return suite::Step::conflict;
        }
        return changeState(attempt, *assignmentFound.row, *key, *change,
                           kind == 决定::任务终止 ? store::journal::cause::terminated
                                                  : store::journal::cause::approved,
                           Unchanged::quiet);
    };
    DecisionOutcome outcome;
    switch (suite::Transaction(siteOf(actor, store::zg_rwsp::table)).run<DecisionOutcome>(outcome, body)) {
    case suite::Outcome::stored:
        outcome.result = 决定结果::已执行;
        break;
    case suite::Outcome::conflict:
        break;
    default:
        outcome.result = 决定结果::执行失败;
    }
    return outcome;
}

} // namespace operations
