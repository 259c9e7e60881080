#include "issuing/AssignmentDecision.h"

#include "base/HostSql.h"
#include "base/State.h"
#include "store/Store.h"
#include "store/Transitions.h"
#include "suite/Suite.h"
#include "suite/Transaction.h"

namespace issuing {

suite::Step 更新分配状态(store::Change change, long long assignment, bool& notApplicable,
                         std::optional<std::string>& failedUpdate) {
    const auto key = module::statement("编号 = ?", {assignment});
    const auto update = key ? store::stateUpdate(module::connection(), change, *key) : std::nullopt;
    if (!update) return suite::Step::failed;
    if (!module::execute(*update)) {
        failedUpdate = *update;
        return suite::Step::failed;
    }
    if (module::affectedRows() != 1) {
        notApplicable = true;
        return suite::Step::stopped;
    }
    module::logStatement("00003", store::zg_rwsp::table, *update);
    return suite::Step::done;
}

DecisionOutcome 决定分配(long long assignment, 决定 kind) {
    const auto& s = module::state();
    DecisionOutcome outcome;
    std::optional<std::string> failedUpdate;
    const auto body = [&] {
        failedUpdate.reset();
        const auto read = module::statement("SELECT 任务状态 FROM zg_rwsp WHERE 编号 = ?", {assignment});
        if (!read) return suite::Step::failed;
        outcome.state = suite::services().单项查询(s.数据库句柄, *read, store::zg_rwsp::任务状态);
        if (outcome.state.empty()) {
            outcome.result = 决定结果::状态已变化; // the assignment is gone
            return suite::Step::stopped;
        }
        if (store::isFinalState(outcome.state)) {
            outcome.result = 决定结果::已是最终状态;
            return suite::Step::stopped;
        }
        const auto change = kind == 决定::任务终止 ? std::optional(store::Change::terminate)
                                                   : store::approvalFrom(outcome.state);
        if (!change) {
            outcome.result = 决定结果::不在待审批状态;
            return suite::Step::stopped;
        }
        // The same guarded update as a single decision: a change made meanwhile elsewhere stands.
        bool notApplicable = false;
        const suite::Step step = 更新分配状态(*change, assignment, notApplicable, failedUpdate);
        if (notApplicable) outcome.result = 决定结果::状态已变化;
        return step;
    };
    // A failure is told once, in the summary of all rows, not by a message of its own.
    if (suite::runTransaction({s.数据库句柄, s.当前职工编号, store::zg_rwsp::table}, body, {}))
        outcome.result = 决定结果::已执行;
    if (failedUpdate) module::logStatement("00004", store::zg_rwsp::table, *failedUpdate);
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
