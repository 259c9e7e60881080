// Publishing a new task to its recipients, and updating the content of an existing one.
#pragma once

#include "forms/Forms.h"
#include "issuing/RecipientSelection.h"
#include "suite/HostTypes.h"

#include <string>

namespace issuing {

struct TaskEntries {
    forms::Date 生效日期, 终止日期;
    std::string 任务标题, 任务内容;
};

// Stores the task and one unread assignment per recipient in one transaction, then announces it.
// 1 when committed; 0 when rolled back and nothing is stored.
int publishTask(const TaskEntries&, const RecipientSelection&);

// Rewrites the dates, title and content of the task. 1 when committed; 0 when rolled back.
int updateTask(HostInt taskId, const TaskEntries&);

} // namespace issuing
