// Names and other columns of the personnel tables for many keys at once: one query per list load
// instead of one per element shown.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace module {

// key → the requested columns of the first row (in id order) whose key column holds that key.
// Keys without a row are absent; so are all keys when the query fails.
using RowsByKey = std::unordered_map<std::string, std::vector<std::string>>;
RowsByKey lookupRows(const char* table, const char* keyColumn, std::initializer_list<const char*> columns,
                     const std::vector<std::string>& keys);

using 名称表 = std::unordered_map<std::string, std::string>;
名称表 部门名称(const std::vector<std::string>& 类别编号); // 类别名称 by 类别编号
名称表 职工姓名(const std::vector<std::string>& 员工编号); // 姓名 by 员工编号

// The names of the id list's elements, each followed by ","; an element without a name adds nothing.
std::string 列表名称(std::string_view idList, const 名称表& names);

} // namespace module
