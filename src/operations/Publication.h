// Publishing a new task to its recipients, and updating the content of an existing one.
#pragma once

#include "suite/Actor.h"
#include "suite/Transaction.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace operations {

struct NewTask {
    std::string 生效日期, 终止日期; // date texts ("2007-1-5")
    std::string 任务标题, 任务内容;
    std::vector<std::string> 所选部门标识;  // personmanage_sort ids of the chosen departments
    std::vector<std::string> 所选职工标识;  // personnel_file ids of the chosen employees
    std::string 接收部门列表, 接收职工列表; // the id lists stored with the task
    // Recipients known by their codes instead (a scheduled publication): departments' 类别编号 and
    // employees' 员工编号, added to the chosen ones.
    std::vector<std::string> 部门类别编号, 职工员工编号;
};

struct Published {
    suite::Outcome outcome = suite::Outcome::failed;
    long long taskId = 0;
};

// A caller's own statements in the publication's transaction, after the assignments and their
// journal rows: a step other than done rolls the whole publication back.
using AlsoInTransaction = std::function<suite::Step(suite::Attempt&, long long taskId)>;

// Stores the task, one unread assignment per recipient (each employee once) and their journal rows
// in one transaction, then announces the task to the recipients. The actor is the issuer.
Published publishTask(const suite::Actor&, const NewTask&, const AlsoInTransaction& also = {});

// A modify: the dates, and the title and content only where the user changed them, so that a
// character the connection could not show is kept as stored.
struct TaskChanges {
    std::string 生效日期, 终止日期;
    std::optional<std::string> 任务标题, 任务内容;
};

// Rewrites the task's dates and changed texts in one transaction; a conflict when the task was
// deleted meanwhile.
suite::Outcome updateTask(const suite::Actor&, long long taskId, const TaskChanges&);

} // namespace operations
