/*
 * Supplies the parts for marking overdue rows: the warning colour from the configuration, SQL
 * fragments for a passed end date and the final states, the set of ids a query yields, and the
 * text for the count.
 */
#include "base/Overdue.h"

#include "forms/Dialogs.h"
#include "base/HostSql.h"
#include "base/State.h"
#include "store/Store.h"
#include "suite/Suite.h"

#include <charconv>

namespace module {

forms::Color 逾期颜色() {
    const std::string setting = suite::services().取配置(state().数据库句柄, "逾期颜色", "009");
    // Blanks around the setting are cut. One that is empty or all blanks has no first position,
    // and substr would throw on it.
    const auto first = setting.find_first_not_of(' '), last = setting.find_last_not_of(' ');
    const auto colour = first == std::string::npos
                            ? std::nullopt
                            : forms::parseColorText(setting.substr(first, last - first + 1));
    return colour.value_or(forms::rgb(0xC0, 0x00, 0x00));
}

std::string endDatePassed(const char* alias) {
    const std::string column = std::string(alias) + "." + store::zg_rwnr::终止日期;
    // Stored dates have no leading zeros ("2007-1-5"): %c and %e read them.
    return "(" + column + " <> '' AND STR_TO_DATE(" + column + ", '%Y-%c-%e') < CURDATE())";
}

std::string finalStatesList() {
    std::string list;
    for (const char* state : store::state::final)
        list += std::string(list.empty() ? "'" : ", '") + state + "'";
    return list;
}

std::unordered_set<long long> idsOf(const std::string& sql) {
    std::unordered_set<long long> ids;
    auto rows = queryRows(sql);
    if (!rows) return ids;
    for (bool more = rows.first(); more; more = rows.next()) {
        const auto text = rows.field(0u);
        long long id = 0;
        // Only the leading digits need to be a number, so "12,3" gives 12; text that does not
        // start with one, or is too large, is left out.
        if (text && std::from_chars(text->data(), text->data() + text->size(), id).ec == std::errc())
            ids.insert(id);
    }
    return ids;
}

std::string overdueCountText(int count) {
    return count > 0 ? "逾期：" + std::to_string(count) : std::string();
}

} // namespace module
