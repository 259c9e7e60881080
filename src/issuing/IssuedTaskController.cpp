#include "issuing/IssuedTaskController.h"

#include "base/HostSql.h"
#include "base/NameLookup.h"
#include "base/State.h"
#include "issuing/IssuedTaskOverdue.h"
#include "issuing/TaskEditorWindow.h"
#include "operations/Decisions.h"
#include "operations/TaskDeletion.h"
#include "store/Store.h"
#include "store/Transitions.h"
#include "suite/Suite.h"

#include <charconv>
#include <optional>
#include <vector>

namespace issuing {

namespace {

using module::breadcrumb;
using module::confirmed;
using module::message;
using module::state;

std::optional<long long> integerOf(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return value;
}

std::string stateOf(long long assignment) {
    const auto sql = module::statement("SELECT 任务状态 FROM zg_rwsp WHERE 编号 = ?", {assignment});
    return sql ? suite::services().单项查询(state().数据库句柄, *sql, store::zg_rwsp::任务状态)
               : std::string();
}

struct IssuedTask {
    long long id = 0;
    std::string 接收部门编号, 接收人编号, 创建时间, 生效日期, 终止日期, 任务标题;
};

std::optional<IssuedTask> readIssuedTask(const store::ResultSet& row) {
    using namespace store::zg_rwnr;
    const auto taskId = integerOf(row.field(id));
    auto departments = row.field(接收部门编号), employees = row.field(接收人编号),
         created = row.field(创建时间), effective = row.field(生效日期), end = row.field(终止日期),
         title = row.field(任务标题);
    if (!taskId || !departments || !employees || !created || !effective || !end || !title)
        return std::nullopt;
    return IssuedTask{*taskId,
                      std::move(*departments),
                      std::move(*employees),
                      std::move(*created),
                      std::move(*effective),
                      std::move(*end),
                      std::move(*title)};
}

void appendElements(std::vector<std::string>& to, const std::string& idList) {
    for (auto& element : store::splitIdList(idList))
        to.push_back(std::move(element));
}

} // namespace

下发任务管理控制器::下发任务管理控制器() {
    breadcrumb("007.1003.013");
}

void 下发任务管理控制器::bind(forms::Window& w) {
    c_.超级列表框_列表 = &w.get<forms::ListView>("超级列表框_列表");
    c_.超级列表框_审批 = &w.get<forms::ListView>("超级列表框_审批");
    c_.超级按钮_审批 = &w.get<forms::ImageButton>("超级按钮_审批");
    c_.超级按钮_新建 = &w.get<forms::ImageButton>("超级按钮_新建");
    c_.超级按钮_修改 = &w.get<forms::ImageButton>("超级按钮_修改");
    c_.超级按钮_删除 = &w.get<forms::ImageButton>("超级按钮_删除");
    c_.超级按钮_终止 = &w.get<forms::ImageButton>("超级按钮_终止");
}

void 下发任务管理控制器::unbind() {
    c_ = {};
}

forms::Window* 下发任务管理控制器::window() const {
    return c_.超级列表框_列表 ? &c_.超级列表框_列表->window() : nullptr;
}

void 下发任务管理控制器::打开新建编辑() {
    breadcrumb("007_1003_001");
    state().编辑模式 = module::EditMode::newTask;
    显示任务编辑();
}

void 下发任务管理控制器::打开修改编辑() {
    breadcrumb("007_1003_002");
    const int row = c_.超级列表框_列表->currentRow();
    if (row < 0) {
        message("001_007_00012");
        return;
    }
    state().编辑模式 = module::EditMode::modify;
    state().待修改任务编号 = c_.超级列表框_列表->itemValue(row);
    if (state().待修改任务编号 > 0) 显示任务编辑();
}

void 下发任务管理控制器::初始化管理窗口() {
    breadcrumb("007_1003_003");
    载入下发任务();
}

void 下发任务管理控制器::切换任务() {
    breadcrumb("007_1003_004");
    const int row = c_.超级列表框_列表->currentRow();
    if (row < 0) return;
    c_.超级列表框_审批->removeAllRows();
    载入完成情况(std::to_string(c_.超级列表框_列表->itemValue(row)));
}

std::optional<long long> 下发任务管理控制器::selectedAssignment() const {
    const int row = c_.超级列表框_审批->currentRow();
    if (row < 0) return std::nullopt;
    return c_.超级列表框_审批->itemValue(row);
}

void 下发任务管理控制器::reselectTask(int row) {
    c_.超级列表框_审批->removeAllRows();
    c_.超级列表框_列表->setCurrentRow(row);
    切换任务();
}

// The state is read and the question asked before the transaction: the guarded update decides,
// and a transaction run again never asks twice.
void 下发任务管理控制器::审批分配() {
    breadcrumb("007_1003_005");
    const auto assignment = selectedAssignment();
    if (!assignment) return;
    const int taskRow = c_.超级列表框_列表->currentRow();
    const auto approval = store::approvalFrom(stateOf(*assignment));
    if (!approval || !confirmed("001_007_00003")) {
        message("001_007_00006");
        return;
    }
    if (!decide(operations::决定::审核通过, *assignment, "001_007_00005", "001_007_00006")) return;
    message("001_007_00004");
    reselectTask(taskRow);
}

void 下发任务管理控制器::终止分配() {
    breadcrumb("007_1003_006");
    const auto assignment = selectedAssignment();
    if (!assignment) return;
    const int taskRow = c_.超级列表框_列表->currentRow();
    if (store::isFinalState(stateOf(*assignment))) {
        message("001_007_00010");
        return;
    }
    if (!confirmed("001_007_00007")) return;
    if (!decide(operations::决定::任务终止, *assignment, "001_007_00009", "001_007_00010")) return;
    message("001_007_00008");
    reselectTask(taskRow);
}

// The issuer's decision on one assignment, guarded by the states it may come from: a decision or
// request made meanwhile elsewhere stands, and the issuer reads why nothing changed once the
// transaction has ended.
bool 下发任务管理控制器::decide(operations::决定 kind, long long assignment, const char* failed,
                                const char* notApplicable) {
    switch (operations::决定分配(module::actor(), assignment, kind).result) {
    case operations::决定结果::已执行:
        return true;
    case operations::决定结果::执行失败:
        message(failed);
        return false;
    default:
        message(notApplicable);
        return false;
    }
}

void 下发任务管理控制器::载入完成情况(const std::string& taskId) {
    breadcrumb("007_1003_007");
    const auto sql = module::statement("SELECT 编号, 职工编号, 任务状态 FROM zg_rwsp WHERE 任务编号 = ?",
                                       {store::Text{taskId}});
    if (!sql) return;
    auto rows = module::queryRows(*sql);
    // A list that could not be read is said so, never shown as a task without recipients.
    if (!rows) {
        message("001_007_00011");
        return;
    }
    struct Assignment {
        long long number;
        std::string employee, state;
    };
    std::vector<Assignment> assignments;
    std::vector<std::string> employees;
    using namespace store::zg_rwsp;
    for (bool more = rows.first(); more; more = rows.next()) {
        assignments.push_back({integerOf(rows.field(编号)).value_or(0), rows.field(职工编号).value_or(""),
                               rows.field(任务状态).value_or("")});
        employees.push_back(assignments.back().employee);
    }
    rows.reset();
    breadcrumb("007_1003_011");
    const auto names = module::职工姓名(employees);
    for (const auto& a : assignments) {
        const auto name = names.find(a.employee);
        const int row =
            c_.超级列表框_审批->addRow({name == names.end() ? std::string() : name->second, a.state});
        c_.超级列表框_审批->setItemValue(row, a.number);
    }
    标记逾期分配(*c_.超级列表框_审批, taskId);
}

void 下发任务管理控制器::载入下发任务() {
    breadcrumb("007_1003_009");
    if (!c_.超级列表框_列表) return;
    c_.超级列表框_列表->removeAllRows();
    const auto sql = module::statement(
        "SELECT id, 接收部门编号, 接收人编号, 创建时间, 生效日期, 终止日期, 任务标题 FROM zg_rwnr "
        "WHERE 发送人编号 = ?",
        {store::Text{state().当前职工编号}});
    if (!sql) return;
    auto rows = module::queryRows(*sql);
    if (!rows) {
        message("001_007_00011");
        return;
    }
    std::vector<IssuedTask> tasks;
    bool unreadable = false;
    for (bool more = rows.first(); more; more = rows.next()) {
        auto task = readIssuedTask(rows);
        if (!task) {
            unreadable = true;
            break;
        }
        tasks.push_back(std::move(*task));
    }
    rows.reset();
    // Names for the whole list in two queries, however many tasks and recipients it holds.
    std::vector<std::string> departments, employees;
    for (const auto& t : tasks) {
        appendElements(departments, t.接收部门编号);
        appendElements(employees, t.接收人编号);
    }
    breadcrumb("007_1003_012");
    const auto departmentNames = module::部门名称(departments);
    breadcrumb("007_1003_010");
    const auto employeeNames = module::职工姓名(employees);
    for (const auto& t : tasks) {
        const int row = c_.超级列表框_列表->addRow({t.任务标题, t.创建时间, t.生效日期,
                                                    t.终止日期.empty() ? "未定义" : t.终止日期,
                                                    module::列表名称(t.接收部门编号, departmentNames),
                                                    module::列表名称(t.接收人编号, employeeNames)});
        c_.超级列表框_列表->setItemValue(row, t.id);
    }
    标记逾期下发任务(*c_.超级列表框_列表);
    if (unreadable) message("001_007_00011");
}

void 下发任务管理控制器::删除下发任务() {
    breadcrumb("007_1003_013");
    const int row = c_.超级列表框_列表->currentRow();
    if (row < 0) {
        message("001_007_00021");
        return;
    }
    if (!confirmed("001_1000_00026")) return;
    const long long taskId = c_.超级列表框_列表->itemValue(row);
    if (operations::deleteTask(module::actor(), taskId) != suite::Outcome::stored) {
        message("001_1000_00025", "无法连接服务器！");
        return;
    }
    c_.超级列表框_审批->removeAllRows();
    载入下发任务();
    message("001_1000_00024");
}

} // namespace issuing
