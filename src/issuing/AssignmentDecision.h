// The issuer's decision on one assignment, without questions or messages: what a decision on many
// ticked recipients repeats for each of them.
#pragma once

#include "store/Transitions.h"
#include "suite/Transaction.h"

#include <optional>
#include <string>

namespace issuing {

enum class 决定 { 审核通过, 任务终止 };

enum class 决定结果 {
    已执行,
    不在待审批状态, // approval of a state that asks for nothing
    已是最终状态,
    状态已变化, // another user decided or the recipient wrote meanwhile
    执行失败,
};

struct DecisionOutcome {
    决定结果 result = 决定结果::执行失败;
    std::string state; // the state read before deciding
};

// Inside a transaction: the change of one assignment with the states it may come from in the
// statement's condition, logged "00003" when exactly that row changed. An assignment in another state
// is a conflict; a failed statement is logged "00004" after the rollback.
suite::Step 更新分配状态(suite::Attempt&, store::Change, long long assignment);

// In its own transaction over zg_rwsp: reads the state, updates to the decided one with the state
// read in the statement's condition, logs the update ("00003" or "00004") and commits only when
// exactly that row changed.
DecisionOutcome 决定分配(long long assignment, 决定 kind);

// The reason of a refused outcome, for the user.
std::string reasonText(const DecisionOutcome&);

} // namespace issuing
