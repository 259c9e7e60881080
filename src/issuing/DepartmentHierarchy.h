// The department hierarchy of personmanage_sort, read once per use instead of once per department
// shown, and the department display of the task editor built on it.
#pragma once

#include "store/Db.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace issuing {

class DepartmentHierarchy {
  public:
    struct Row {
        long long id = 0;
        std::string 类别编号, 类别名称, 上级编号;
    };
    // Rows in id order. A row is placed when its parent is top-level or placed before it; any other
    // row, and everything below it, stays outside the hierarchy.
    explicit DepartmentHierarchy(const std::vector<Row>& rows);

    // The name of the department's ancestor directly below the top level; empty for a top-level
    // department, a direct child of one and a department outside the hierarchy.
    std::string 上级部门名称(long long id) const;

  private:
    struct Node {
        std::string name;
        int parent = -1; // index into nodes_, -1 for a top-level node
    };
    std::vector<Node> nodes_;
    std::unordered_map<long long, int> nodeOfId_;
};

// Reads the rows of the table whose 分类项 is the kind, directly on the connection.
DepartmentHierarchy 载入部门树(store::Connection, const std::string& table, const std::string& kind);

// The text of the editor's department box for the chosen personmanage_sort ids: each department's
// 类别名称, prefixed by its second-level ancestor and "." when it has one, followed by "；".
std::string 部门显示(const std::vector<std::string>& departmentIds);

} // namespace issuing
