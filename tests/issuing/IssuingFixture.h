// The issuer's side on the headless backend with the real stand-in services: a small company of
// departments and employees, the issuer 0001 signed in, and helpers to open the two windows.
#pragma once

#include "issuing/IssuedTaskController.h"
#include "issuing/IssuedTaskWindow.h"
#include "issuing/TaskEditorController.h"
#include "issuing/TaskEditorWindow.h"
#include "base/Module.h"
#include "base/State.h"
#include "store/Db.h"
#include "suite/Suite.h"
#include "support/ModuleHarness.h"

#include <mysql.h>
#include <string>
#include <vector>

namespace issuing_tests {

using headless::ScriptedObserver;

// 总公司 (top) > 华东分公司 > 销售部; 财务部 and the memberless 空部门 directly under 总公司; 客户类 is
// a category but no department.
constexpr const char* company = R"(
INSERT INTO personmanage_sort (id, 类别编号, 类别名称, 上级编号, 分类项) VALUES
  (1, '01', '总公司', '0', 'bm'), (2, '0101', '华东分公司', '01', 'bm'), (3, '0301', '销售部', '0101', 'bm'),
  (4, '0102', '财务部', '01', 'bm'), (5, '0502', '空部门', '01', 'bm'), (6, '9', '客户类', '0', 'kh');
INSERT INTO personnel_file (id, 员工编号, 姓名, 所属部门) VALUES
  (1, '0001', '张三', '0102'), (2, '0002', '王芳', '0301'), (3, '0003', '李四', '0301'),
  (4, '0004', '赵六', '0102'), (5, '0005', '周七', '0101');
)";

class Issuing : public testing_support::ModuleHarness {
  protected:
    void SetUp() override {
        ModuleHarness::SetUp();
        db->exec(company);
        signIn("0001");
        suite::Services& s = suite::services();
        auto box = s.信息框;
        s.信息框 = [this, box](HostInt conn, const std::string& code, const std::string& extra) {
            shown.push_back({code, extra});
            return box(conn, code, extra);
        };
        s.取服务器时间 = [this](HostInt) { return serverTime; };
    }

    // Message codes with their extra texts, in the order shown.
    std::vector<std::pair<std::string, std::string>> shown;
    std::string serverTime = "2030-01-15 10:00:00";

    // Opens the management window; the script acts on it.
    void openManagement(ScriptedObserver::Script script) {
        observer.onWindow("下发任务管理", std::move(script));
        issuing::显示下发任务管理();
    }
    // Opens the editor for a new task (mode 1) or the task to modify (mode 2) on its own.
    void openEditor(int mode, ScriptedObserver::Script script, HostInt task = 0) {
        module::state().编辑模式 = static_cast<module::EditMode>(mode);
        module::state().待修改任务编号 = task;
        observer.onWindow("任务编辑", std::move(script));
        issuing::显示任务编辑();
    }

    // A task of the issuer with one assignment per (employee, state); its id.
    long long task(const std::string& title, const std::string& departments, const std::string& persons,
                   const std::vector<std::pair<std::string, std::string>>& assignments = {},
                   const std::string& sender = "0001", const std::string& end = "2030-2-5") {
        db->exec("INSERT INTO zg_rwnr (发送人编号, 接收部门编号, 接收人编号, 创建时间, 发布时间, 生效日期, "
                 "终止日期, 任务标题, "
                 "任务内容) VALUES ('" +
                 sender + "', '" + departments + "', '" + persons +
                 "', '2030-1-5 9:0:0', '2030-1-5 9:0:0', '2030-1-5', '" + end + "', '" + title +
                 "', '内容')");
        const long long id = std::stoll(db->scalar("SELECT MAX(id) FROM zg_rwnr"));
        for (const auto& [employee, stateText] : assignments)
            db->exec("INSERT INTO zg_rwsp (职工编号, 任务编号, 是否查看, 任务状态) VALUES ('" + employee +
                     "', '" + std::to_string(id) + "', '假', '" + stateText + "')");
        return id;
    }

    // The 编号 of the employee's assignment on the task, and an assignment's state.
    long long assignment(long long task, const std::string& employee) {
        return std::stoll(db->scalar("SELECT 编号 FROM zg_rwsp WHERE 任务编号 = '" + std::to_string(task) +
                                     "' AND 职工编号 = '" + employee + "'"));
    }
    std::string stateOf(long long assignment) {
        return db->scalar("SELECT 任务状态 FROM zg_rwsp WHERE 编号 = " + std::to_string(assignment));
    }
    // The first column of every row of the query, in order.
    std::vector<std::string> column(const std::string& sql) {
        std::vector<std::string> values;
        auto rows = store::query(db->administrator(), sql);
        for (bool more = rows.first(); more; more = rows.next())
            values.push_back(rows.field(0u).value_or("<null>"));
        return values;
    }
    // Runs UTF-8 SQL on another host's connection to the same database (its own autocommit).
    void runElsewhere(const std::string& sql) {
        MYSQL* other = db->openSecondConnection();
        const auto bytes = store::toConnectionText(other, sql);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(mysql_real_query(other, bytes->data(), bytes->size()), 0) << mysql_error(other);
    }
    std::string scalarElsewhere(const std::string& sql) {
        auto rows = store::query(db->openSecondConnection(), sql);
        return rows.first() ? rows.field(0u).value_or("<null>") : "<none>";
    }
    // The operation log, one "<operation> <logged statement>" per report.
    std::vector<std::string> logReports() {
        return column("SELECT CONCAT(operation, ' ', logged_statement) FROM suite_operation_log ORDER BY id");
    }
};

} // namespace issuing_tests
