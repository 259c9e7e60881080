// Overdue rows: a task whose end date has passed while an assignment on it is not final is drawn
// in the warning colour of the suite's settings. Tasks without an end date are never overdue.
#pragma once

#include "forms/Forms.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

namespace module {

// Configuration "逾期颜色" of group "009" as #RRGGBB; dark red when it is empty or no colour.
forms::Color 逾期颜色();

// The SQL condition "the end date of the zg_rwnr row named alias lies before the server's date":
// false for an empty end date and for one that is no date.
std::string endDatePassed(const char* alias);

// The states that are never left, as the SQL list "'已完成', '已拒绝', '被终止'".
std::string finalStatesList();

// The integers of the first column of the query's rows; empty when it gives none.
std::unordered_set<long long> idsOf(const std::string& sql);

// Draws the rows for which overdue(row) holds in the warning colour and every other row in the
// list's own; answers how many rows are overdue.
template <class IsOverdue> int paintOverdueRows(forms::ListView& list, IsOverdue overdue) {
    std::vector<bool> late;
    for (int row = 0; row < list.rowCount(); ++row)
        late.push_back(overdue(row));
    const int count = int(std::count(late.begin(), late.end(), true));
    const forms::Color colour = count > 0 ? 逾期颜色() : 0; // the setting is read only when needed
    for (int row = 0; row < list.rowCount(); ++row)
        list.setRowTextColor(row, late[row] ? std::optional(colour) : std::nullopt);
    return count;
}

// "逾期：3", or the empty text when no row is overdue.
std::string overdueCountText(int count);

} // namespace module
