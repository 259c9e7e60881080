// What the operations share: the transaction site of the one who acts, the breadcrumb, and the
// guarded change of one assignment together with its journal row.
#pragma once

#include "store/Transitions.h"
#include "suite/Actor.h"
#include "suite/Transaction.h"

#include <optional>
#include <string>
#include <string_view>

namespace operations {

suite::Site siteOf(const suite::Actor&, std::string tables);

// The error-report breadcrumb of a routine, for the employee who acts.
void breadcrumb(const suite::Actor&, const char* code);

// An assignment as an operation finds it in its transaction.
struct Assignment {
    long long id = 0, task = 0;
    std::string employee, state;
};

// The assignment that the bound condition on zg_rwsp selects. readFailed when the read gave no
// result set.
struct Found {
    bool readFailed = false;
    std::optional<Assignment> row;
};
Found findAssignment(suite::Attempt&, std::string_view boundCondition);
// The bound condition of the actor's own assignment of the task (its id as text); nothing when the
// values cannot be held in the connection's character set.
std::optional<std::string> ownAssignment(suite::Attempt&, std::string_view taskId);

// What the operation log hears of a guarded update that changed nothing: the recipient's own
// actions report it as a failed update once rolled back; the issuer's decisions say why in their
// summary instead; a request goes on without its state change (its letter stands) and reports the
// update at once.
enum class Unchanged { reported, quiet, reportedAndKept };

// The change of the found assignment by the same condition, guarded by the state it was found in (a
// change made since, by anyone, stands), logged "00003", and its journal row with the cause (and the
// letter that requested it). A conflict when the row did not change; a failed update is logged
// "00004" after the rollback.
suite::Step changeState(suite::Attempt&, const Assignment&, std::string_view boundCondition, store::Change,
                        const char* cause, Unchanged, std::optional<long long> letter = std::nullopt);

// The id the last insert on the attempt's connection made; 0 when it cannot be read.
long long insertedId(suite::Attempt&);

} // namespace operations
