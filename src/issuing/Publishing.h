// Publishing a new task to its recipients, and updating the content of an existing one.
#pragma once

#include "forms/Forms.h"
#include "issuing/RecipientSelection.h"
#include "suite/HostTypes.h"

#include <optional>
#include <string>

namespace issuing {

struct TaskEntries {
    forms::Date 生效日期, 终止日期;
    std::string 任务标题, 任务内容;
};

// Stores the task and one unread assignment per recipient in one transaction, then announces it.
// 1 when committed; 0 when rolled back and nothing is stored.
int publishTask(const TaskEntries&, const RecipientSelection&);

// A modify: the dates, and the title and content only where the user changed them, so that a
// character the connection could not show is kept as stored.
struct TaskChanges {
    forms::Date 生效日期, 终止日期;
    std::optional<std::string> 任务标题, 任务内容;
};

enum class UpdateResult { updated, failed, gone };

// Rewrites the task's dates and changed texts in one transaction; gone when the task was deleted
// meanwhile.
UpdateResult updateTask(HostInt taskId, const TaskChanges&);

} // namespace issuing
