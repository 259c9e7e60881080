// Deleting an issued task with everything that belongs to it.
#pragma once

#include "suite/Actor.h"
#include "suite/Transaction.h"

namespace operations {

// In one transaction: the letters of every assignment of the task, the assignments, their journal
// rows and the task row. The assignments are read and locked inside the transaction, so that none
// created meanwhile (and no letter on it) can outlive the task.
suite::Outcome deleteTask(const suite::Actor&, long long taskId);

} // namespace operations
