#include "issuing/DepartmentHierarchy.h"

#include "base/HostSql.h"
#include "base/NameLookup.h"
#include "base/State.h"
#include "store/Store.h"

#include <charconv>

namespace issuing {

namespace {
long long parseId(std::string_view text) {
    long long id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    return error == std::errc() && end == text.data() + text.size() ? id : -1;
}
} // namespace

DepartmentHierarchy::DepartmentHierarchy(const std::vector<Row>& rows) {
    using store::personmanage_sort::topLevelParent;
    std::unordered_map<std::string, std::vector<const Row*>> rowsOfCode;
    for (const auto& row : rows)
        rowsOfCode[row.类别编号].push_back(&row);
    auto place = [this](const Row& row, int parent) {
        nodeOfId_.try_emplace(row.id, int(nodes_.size()));
        nodes_.push_back({row.类别名称, parent});
    };
    for (const auto& row : rows)
        if (row.上级编号 == topLevelParent) place(row, -1);
    for (const auto& row : rows) {
        if (row.上级编号 == topLevelParent) continue;
        const auto parents = rowsOfCode.find(row.上级编号);
        if (parents == rowsOfCode.end()) continue;
        for (const Row* parent : parents->second) {
            const auto node = nodeOfId_.find(parent->id);
            if (node == nodeOfId_.end()) continue;
            place(row, node->second);
            break;
        }
    }
}

std::string DepartmentHierarchy::上级部门名称(long long id) const {
    const auto found = nodeOfId_.find(id);
    if (found == nodeOfId_.end()) return {};
    std::string name;
    for (int node = nodes_[found->second].parent; node >= 0 && nodes_[node].parent >= 0;
         node = nodes_[node].parent)
        name = nodes_[node].name;
    return name;
}

DepartmentHierarchy 载入部门树(store::Connection conn, const std::string& table, const std::string& kind) {
    module::breadcrumb("007.1001.026");
    using namespace store::personmanage_sort;
    std::vector<DepartmentHierarchy::Row> rows;
    const auto sql = store::bind(conn,
                                 std::string("SELECT id, 上级编号, 类别编号, 类别名称 FROM ") + table +
                                     " WHERE 分类项 = ? ORDER BY id",
                                 {store::Text{kind}});
    if (!sql) return DepartmentHierarchy(rows);
    auto result = store::query(conn, *sql);
    for (bool more = result.first(); more; more = result.next()) {
        const long long rowId = parseId(result.field(id).value_or(""));
        if (rowId < 0) continue;
        rows.push_back({rowId, result.field(类别编号).value_or(""), result.field(类别名称).value_or(""),
                        result.field(上级编号).value_or("")});
    }
    return DepartmentHierarchy(rows);
}

std::string 部门显示(const std::vector<std::string>& departmentIds) {
    module::breadcrumb("007.1001.023");
    using namespace store::personmanage_sort;
    const auto names = module::lookupRows(table, id, {类别名称}, departmentIds);
    const auto hierarchy = 载入部门树(module::connection(), table, departmentKind);
    std::string text;
    for (const auto& department : departmentIds) {
        const auto found = names.find(department);
        if (found == names.end() || found->second.front().empty()) continue;
        module::breadcrumb("007.1001.025");
        const std::string ancestor = hierarchy.上级部门名称(parseId(department));
        text += (ancestor.empty() ? "" : ancestor + ".") + found->second.front() + "；";
    }
    return text;
}

} // namespace issuing
