// The assignment state machine: every change of zg_rwsp 任务状态 the module makes, in one table.
// Publication and the late creation on opening insert rows in their first state; deletion removes
// them. Each guarded update below carries its allowed states in its WHERE clause, so a change
// made meanwhile by another host is never overwritten: the affected rows tell.
#pragma once

#include "store/Db.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace store {

enum class Change {
    markRead,          // the recipient opens the task
    accept,            // the recipient accepts it
    requestRefusal,    // the recipient sends a refusal request
    requestCompletion, // the recipient sends a completion request
    approveRefusal,    // the issuer approves a refusal request
    approveCompletion, // the issuer approves a completion request
    terminate,         // the issuer ends the assignment
};

struct Transition {
    Change change;
    std::vector<const char*> from;
    const char* to;
    bool marksSeen; // also sets 是否查看 to "真"
};

const Transition& transition(Change);

// The approval that applies to an assignment in this state; nothing for any other state.
std::optional<Change> approvalFrom(std::string_view state);

// UPDATE zg_rwsp to the change's new state for the rows of the bound condition that are still in
// one of its allowed states, or still in `found`, the allowed state the row was read in (so that a
// change made since the read, even to another allowed state, leaves the row as it is); nothing when
// a value cannot be held on the connection or `found` is not one of the allowed states.
std::optional<std::string> stateUpdate(Connection, Change, std::string_view boundCondition,
                                       std::string_view found = {});

} // namespace store
