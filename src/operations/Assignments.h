// What a recipient's opening and acceptance of a task write.
#pragma once

#include "suite/Actor.h"
#include "suite/Transaction.h"

#include <optional>
#include <string>

namespace operations {

// The assignment of a department's member who opens a task addressed to his department before he
// has one, made read at once. The unique key on (职工编号, 任务编号) makes two hosts opening it at
// once create one row, and the row is made only while the task exists. The state the review window
// starts from: "未阅读" for the row just made, the stored one when another host made it first;
// nothing when the task is gone or nothing could be stored.
std::optional<std::string> createLateAssignment(const suite::Actor&, long long taskId);

// Marks the actor's unread assignment of the task read; an assignment no longer unread is left as it
// is (stored, with nothing written).
suite::Outcome markRead(const suite::Actor&, long long taskId);

// The actor accepts his assignment of the task; a conflict when it is no longer "未接受".
suite::Outcome acceptTask(const suite::Actor&, long long taskId);

} // namespace operations
