#include "taskcentre/TaskCentreOverdue.h"

#include "base/HostSql.h"
#include "base/Overdue.h"
#include "base/State.h"
#include "store/Store.h"

#include <string>
#include <vector>

namespace taskcentre {

namespace {

std::unordered_set<long long> overdueTasks(const forms::ListView& list) {
    std::vector<std::string> ids;
    for (int row = 0; row < list.rowCount(); ++row)
        ids.push_back(std::to_string(list.itemValue(row)));
    if (ids.empty()) return {};
    const auto sql = module::statement(
        "SELECT n.id FROM zg_rwnr n WHERE n.id IN (?) AND " + module::endDatePassed("n") +
            " AND NOT EXISTS (SELECT 1 FROM zg_rwsp s WHERE s.任务编号 = CAST(n.id AS CHAR) AND "
            "s.职工编号 = ? AND s.任务状态 IN (" +
            module::finalStatesList() + "))",
        {store::TextList{ids}, store::Text{module::state().当前职工编号}});
    return sql ? module::idsOf(*sql) : std::unordered_set<long long>{};
}

} // namespace

void 标记逾期任务(forms::ListView& list, forms::StatusBar& bar) {
    const auto overdue = module::state().列表类型 == module::ListKind::tasks ? overdueTasks(list) : std::unordered_set<long long>{};
    const int count =
        module::paintOverdueRows(list, [&](int row) { return overdue.count(list.itemValue(row)) > 0; });
    bar.setPartText(1, module::overdueCountText(count));
}

} // namespace taskcentre
