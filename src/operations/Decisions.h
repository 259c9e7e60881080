// The issuer's decision on one assignment, without questions or messages: the approval of a request
// and the termination, for one selected recipient or for each of many ticked ones.
#pragma once

#include "suite/Actor.h"

#include <string>

namespace operations {

enum class 决定 { 审核通过, 任务终止 };

enum class 决定结果 {
    已执行,
    不在待审批状态, // approval of a state that asks for nothing
    已是最终状态,
    状态已变化, // another user decided or the recipient wrote meanwhile, or the assignment is gone
    执行失败,
};

struct DecisionOutcome {
    决定结果 result = 决定结果::执行失败;
    std::string state; // the state found when deciding
};

// In its own transaction over zg_rwsp: reads and locks the assignment, updates it to the decided
// state with the states it may come from in the statement's condition, logs the update ("00003", or
// "00004" after the rollback) and writes its journal row; commits only when exactly that row changed.
DecisionOutcome 决定分配(const suite::Actor&, long long assignment, 决定 kind);

} // namespace operations
