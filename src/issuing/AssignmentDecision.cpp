#include "issuing/AssignmentDecision.h"

#include "base/HostSql.h"
#include "base/State.h"
#include "store/Store.h"
#include "store/Transitions.h"
#include "suite/Suite.h"
#include "suite/Transaction.h"

namespace issuing {

suite::Step 更新分配状态(suite::Attempt& attempt, store::Change change, long long assignment) {
    const auto key = attempt.statement("编号 = ?", {assignment});
    const auto update = key ? store::stateUpdate(attempt.connection(), change, *key) : std::nullopt;
    if (!update) return suite::Step::failed;
    if (!attempt.execute(*update)) return attempt.failed("00004", store::zg_rwsp::table, *update);
    if (attempt.affectedRows() != 1) return suite::Step::conflict;
    attempt.log("00003", store::zg_rwsp::table, *update);
    return suite::Step::done;
}

DecisionOutcome 决定分配(long long assignment, 决定 kind) {
    const auto& s = module::state();
    DecisionOutcome outcome;
    const auto body = [&](suite::Attempt& attempt, DecisionOutcome& found) {
        const auto read = attempt.statement("SELECT 任务状态 FROM zg_rwsp WHERE 编号 = ?", {assignment});
        if (!read) return suite::Step::failed;
        found.state = attempt.value(*read, store::zg_rwsp::任务状态);
        found.result = 决定结果::状态已变化; // also when the assignment is gone
        if (found.state.empty()) return suite::Step::conflict;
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
        // The same guarded update as a single decision: a change made meanwhile elsewhere stands.
        return 更新分配状态(attempt, *change, assignment);
    };
    // A failure is told once, in the summary of all rows, not by a message of its own.
    switch (suite::Transaction({s.数据库句柄, s.当前职工编号, store::zg_rwsp::table})
                .run<DecisionOutcome>(outcome, body)) {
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

std::string reasonText(const DecisionOutcome& o) {
    switch (o.result) {
    case 决定结果::已执行:
        return {};
    case 决定结果::不在待审批状态:
        return "没有待审批的申请（" + o.state + "）";
    case 决定结果::已是最终状态:
        return "已是最终状态（" + o.state + "）";
    case 决定结果::状态已变化:
        return "状态已被改变";
    case 决定结果::执行失败:
        break;
    }
    return "执行失败，已回滚";
}

} // namespace issuing
