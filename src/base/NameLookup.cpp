/*
 * Turns many keys into names or other columns with one SELECT, and writes out id lists from the
 * resulting maps. lookupRows does the querying, and the two name functions narrow its rows to one
 * column. The list function only reads such a map, so the names must be looked up before it is
 * called.
 */
#include "base/NameLookup.h"

#include "base/HostSql.h"
#include "store/Store.h"

#include <string_view>
#include <unordered_set>

namespace module {

RowsByKey lookupRows(const char* table, const char* keyColumn, std::initializer_list<const char*> columns,
                     const std::vector<std::string>& keys) {
    RowsByKey found;
    // Each key once: a list of many tasks names the same people again and again.
    std::vector<std::string> distinct;
    // The views point into keys, which outlives the set; views into distinct could dangle when
    // that vector grows.
    std::unordered_set<std::string_view> seen;
    for (const auto& key : keys)
        if (seen.insert(key).second) distinct.push_back(key);
    if (distinct.empty()) return found;
    std::string select = std::string("SELECT ") + keyColumn;
    for (const char* c : columns)
        select += std::string(", ") + c;
    select += std::string(" FROM ") + table + " WHERE " + keyColumn + " IN (?) ORDER BY id";
    const auto sql = module::statement(select, {store::TextList{distinct}});
    if (!sql) return found;
    auto rows = module::queryRows(*sql);
    for (bool more = rows.first(); more; more = rows.next()) {
        const auto key = rows.field(0u);
        if (!key || found.contains(*key)) continue;
        std::vector<std::string> values;
        // Field 0 is the key, so the requested columns start at 1. A missing value becomes empty
        // text, which keeps values as long as columns.
        for (unsigned i = 1; i <= columns.size(); ++i)
            values.push_back(rows.field(i).value_or(std::string()));
        found.emplace(*key, std::move(values));
    }
    return found;
}

namespace {
名称表 firstColumn(RowsByKey rows) {
    名称表 names;
    for (auto& [key, values] : rows)
        names.emplace(key, std::move(values.front()));
    return names;
}
} // namespace

名称表 部门名称(const std::vector<std::string>& codes) {
    using namespace store::personmanage_sort;
    return firstColumn(lookupRows(table, 类别编号, {类别名称}, codes));
}

名称表 职工姓名(const std::vector<std::string>& numbers) {
    using namespace store::personnel_file;
    return firstColumn(lookupRows(table, 员工编号, {姓名}, numbers));
}

std::string 列表名称(std::string_view idList, const 名称表& names) {
    // Elements 1, 2 and 3 with the names A, none and C give "A,C,".
    std::string text;
    for (const auto& element : store::splitIdList(idList)) {
        const auto it = names.find(element);
        if (it != names.end() && !it->second.empty()) text += it->second + ",";
    }
    return text;
}

} // namespace module
