#include "issuing/IssuedTaskOverdue.h"

#include "base/HostSql.h"
#include "base/Overdue.h"
#include "base/State.h"
#include "store/Store.h"

#include <cstdlib>
#include <unordered_set>

namespace issuing {

namespace {
// The overdue tasks of the last listing: their open assignments are the overdue recipients, so the
// completion list needs no query of its own.
std::unordered_set<long long> overdueTasks;
} // namespace

void 标记逾期下发任务(forms::ListView& tasks) {
    overdueTasks.clear();
    if (tasks.rowCount() == 0) return;
    const auto sql = module::statement("SELECT n.id FROM zg_rwnr n WHERE n.发送人编号 = ? AND " +
                                           module::endDatePassed("n") +
                                           " AND EXISTS (SELECT 1 FROM zg_rwsp s WHERE s.任务编号 = "
                                           "CAST(n.id AS CHAR) AND s.任务状态 NOT IN (" +
                                           module::finalStatesList() + "))",
                                       {store::Text{module::state().当前职工编号}});
    if (sql) overdueTasks = module::idsOf(*sql);
    module::paintOverdueRows(tasks, [&](int row) { return overdueTasks.count(tasks.itemValue(row)) > 0; });
}

void 标记逾期分配(forms::ListView& progress, const std::string& taskId) {
    const bool ended = overdueTasks.count(std::atoll(taskId.c_str())) > 0;
    constexpr int stateColumn = 1;
    module::paintOverdueRows(
        progress, [&](int row) { return ended && !store::isFinalState(progress.cell(row, stateColumn)); });
}

} // namespace issuing
