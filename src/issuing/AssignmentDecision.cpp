#include "issuing/AssignmentDecision.h"

#include "module/HostSql.h"
#include "module/State.h"
#include "store/Store.h"
#include "suite/Suite.h"
#include "suite/Transaction.h"

namespace issuing {

namespace {

// The state the decision leads to from the state read; nullptr when it does not apply.
const char* decidedState(决定 kind, const std::string& current) {
    using namespace store::state;
    if (kind == 决定::任务终止) return terminated;
    if (current == refusing) return refused;
    if (current == awaitingReview) return completed;
    return nullptr;
}

} // namespace

DecisionOutcome 决定分配(long long assignment, 决定 kind) {
    const auto& s = module::state();
    suite::Transaction transaction(s.数据库句柄, store::zg_rwsp::table);
    const auto read = module::statement("SELECT 任务状态 FROM zg_rwsp WHERE 编号 = ?", {assignment});
    DecisionOutcome outcome;
    if (!read) return outcome;
    outcome.state = suite::services().单项查询(s.数据库句柄, *read, store::zg_rwsp::任务状态);
    if (store::isFinalState(outcome.state)) {
        outcome.result = 决定结果::已是最终状态;
        return outcome;
    }
    const char* decided = decidedState(kind, outcome.state);
    if (!decided || outcome.state.empty()) {
        outcome.result = outcome.state.empty() ? 决定结果::状态已变化 : 决定结果::不在待审批状态;
        return outcome;
    }
    // As the single decisions guard it: an approval needs the request still there, a termination
    // only that no final state has been reached since.
    using namespace store::state;
    const auto update =
        kind == 决定::审核通过
            ? module::statement("UPDATE zg_rwsp SET 任务状态 = ? WHERE 编号 = ? AND 任务状态 = ?",
                                {store::Text{decided}, assignment, store::Text{outcome.state}})
            : module::statement(
                  "UPDATE zg_rwsp SET 任务状态 = ? WHERE 编号 = ? AND 任务状态 NOT IN (?, ?, ?)",
                  {store::Text{decided}, assignment, store::Text{completed}, store::Text{refused},
                   store::Text{terminated}});
    if (!update || !module::execute(*update)) {
        transaction.rollback();
        if (update) module::logStatement("00004", store::zg_rwsp::table, *update);
        return outcome;
    }
    if (module::affectedRows() != 1) {
        outcome.result = kind == 决定::任务终止 ? 决定结果::已是最终状态 : 决定结果::状态已变化;
        return outcome;
    }
    module::logStatement("00003", store::zg_rwsp::table, *update);
    transaction.commit();
    outcome.result = 决定结果::已执行;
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
