/*
 * Deletes a task from the bottom up: letters, assignments, journal rows, then the task row. The
 * assignment numbers have to be collected first, since letters are found through them and not
 * through the task id. Any failed step ends the attempt as failed.
 */
#include "operations/TaskDeletion.h"

#include "operations/Operation.h"
#include "store/Journal.h"
#include "store/Store.h"

#include <optional>
#include <string>
#include <vector>

namespace operations {

namespace {

suite::Step deleteRows(suite::Attempt& attempt, long long taskId) {
    const std::string taskIdText = std::to_string(taskId);
    const auto lockTask = attempt.statement("SELECT id FROM zg_rwnr WHERE id = ? FOR UPDATE", {taskId});
    const auto lockAssignments = attempt.statement("SELECT 编号 FROM zg_rwsp WHERE 任务编号 = ? FOR UPDATE",
                                                   {store::Text{taskIdText}});
    // Only a failed query stops here. For a task that is already gone the deletes match nothing
    // and the step still ends as done.
    if (!lockTask || !lockAssignments || !attempt.query(*lockTask)) return suite::Step::failed;
    auto rows = attempt.query(*lockAssignments);
    if (!rows) return suite::Step::failed;
    std::vector<std::string> assignments;
    for (bool more = rows.first(); more; more = rows.next()) {
        auto number = rows.field(store::zg_rwsp::编号);
        if (!number) return suite::Step::failed;
        assignments.push_back(std::move(*number));
    }
    rows.reset();
    std::vector<std::optional<std::string>> deletions;
    // In zg_rwxj, 任务编号 holds an assignment's 编号, while in zg_rwsp it holds the task id. For task 7
    // with assignments 12 and 15, this removes letters with 12 or 15, and the next delete removes
    // assignments with 7. Without assignments it is skipped, as an empty IN list is not valid in
    // MySQL.
    if (!assignments.empty())
        deletions.push_back(
            attempt.statement("DELETE FROM zg_rwxj WHERE 任务编号 IN (?)", {store::TextList{assignments}}));
    deletions.push_back(
        attempt.statement("DELETE FROM zg_rwsp WHERE 任务编号 = ?", {store::Text{taskIdText}}));
    deletions.push_back(store::journal::deleteOfTask(taskId));
    deletions.push_back(attempt.statement("DELETE FROM zg_rwnr WHERE id = ?", {taskId}));
    // The order of the list is the order of execution.
    for (const auto& deletion : deletions)
        if (!deletion || !attempt.execute(*deletion)) return suite::Step::failed;
    return suite::Step::done;
}

} // namespace

suite::Outcome deleteTask(const suite::Actor& actor, long long taskId) {
    return suite::Transaction(siteOf(actor, "zg_rwnr,zg_rwsp,zg_rwxj")).run([&](suite::Attempt& attempt) {
        return deleteRows(attempt, taskId);
    });
}

} // namespace operations
