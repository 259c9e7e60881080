#include "taskcentre/TaskCentreController.h"

#include "base/CloseGuard.h"
#include "base/HostSql.h"
#include "base/LostConnection.h"
#include "base/Module.h"
#include "base/State.h"
#include "issuing/IssuedTaskWindow.h"
#include "operations/Assignments.h"
#include "printing/PrintList.h"
#include "reading/LetterWindow.h"
#include "reading/TaskReviewWindow.h"
#include "store/ConnectionState.h"
#include "store/Db.h"
#include "store/Store.h"
#include "suite/Suite.h"
#include "taskcentre/Pager.h"
#include "taskcentre/TaskCentreOverdue.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <string_view>

namespace taskcentre {

namespace {

using module::breadcrumb;
using module::state;

store::Connection connection() {
    return reinterpret_cast<store::Connection>(state().数据库句柄);
}

struct Folder {
    const char* listCode;
    const char* statement;
};
constexpr std::array<Folder, 3> 信件文件夹{{
    {"007_002", "SELECT 编号, 接收人编号, 时间, 任务编号, 信件标题 FROM zg_rwxj WHERE 发送人编号 = ? AND "
                "发布状态 = '已发送'"},
    {"007_003",
     "SELECT 编号, 接收人编号, 时间, 任务编号, 信件标题, 信件类型 FROM zg_rwxj WHERE 发送人编号 = ? AND "
     "发布状态 = '未发送'"},
    {"007_004", "SELECT 编号, 发送人编号, 时间, 任务编号, 信件标题 FROM zg_rwxj WHERE 接收人编号 = ? AND "
                "发布状态 = '已发送'"},
}};

struct NodeAction {
    const char* text;
    int group;                 // task group, or 0
    module::LetterMode folder; // letter folder, or none
};
constexpr std::array<NodeAction, 12> 节点动作{{
    {"我的任务", 1, module::LetterMode::none},
    {"未阅读任务", 2, module::LetterMode::none},
    {"未接受任务", 3, module::LetterMode::none},
    {"未完成任务", 4, module::LetterMode::none},
    {"待审核任务", 5, module::LetterMode::none},
    {"已完成任务", 6, module::LetterMode::none},
    {"拒绝中任务", 7, module::LetterMode::none},
    {"已拒绝任务", 8, module::LetterMode::none},
    {"被终止任务", 9, module::LetterMode::none},
    {"发送的文件", 0, module::LetterMode::sent},
    {"草稿的文件", 0, module::LetterMode::drafts},
    {"收到的文件", 0, module::LetterMode::received},
}};

// "2007-01-22 ..." → 2007年1月22日
std::string chineseDate(const std::string& serverTime) {
    const auto parts = store::parseDateTime(serverTime);
    if (!parts) return {};
    return std::to_string(parts->year) + "年" + std::to_string(parts->month) + "月" +
           std::to_string(parts->day) + "日";
}

// A database not yet upgraded has no filled recipient index; its lists are then read in full, which
// the log says once.
store::AddressLookup availableAddressLookup() {
    if (suite::services().单项查询(state().数据库句柄, store::recipientIndexReadyQuery, "ready") == "1")
        return store::AddressLookup::index;
    static bool told = false;
    if (!told)
        std::cerr << "task centre: the database has no filled recipient index (db/upgrade/recipient_index); "
                     "task lists and searches read every task's id lists\n";
    told = true;
    return store::AddressLookup::lists;
}

} // namespace

任务中心控制器::任务中心控制器() {
    breadcrumb("007.1001.029");
}

void 任务中心控制器::bind(forms::Window& w) {
    window_ = &w;
    树型框1_ = &w.get<forms::TreeView>("树型框1");
    总列表_ = &w.get<forms::ListView>("超级列表框_总列表");
    编辑框_查询_ = &w.get<forms::Edit>("编辑框_查询");
    工具条_ = &w.get<forms::ToolBar>("工具条");
    超级按钮_查询_ = &w.get<forms::ImageButton>("超级按钮_查询");
    超级按钮_筛选_ = &w.get<forms::ImageButton>("超级按钮_筛选");
    状态条1_ = &w.get<forms::StatusBar>("状态条1");
    选择框1_ = &w.get<forms::CheckBox>("选择框1");
}

void 任务中心控制器::unbind() {
    window_ = nullptr;
    树型框1_ = nullptr;
    总列表_ = nullptr;
    编辑框_查询_ = nullptr;
    工具条_ = nullptr;
    超级按钮_查询_ = nullptr;
    超级按钮_筛选_ = nullptr;
    状态条1_ = nullptr;
    选择框1_ = nullptr;
}

void 任务中心控制器::adoptWindow(std::unique_ptr<forms::Window> closed) {
    unbind();
    closedWindow_ = std::move(closed);
}

ec_公共接口* 任务中心控制器::pager() const {
    auto& helpers = module::controllers().分页助手;
    return helpers.empty() ? nullptr : helpers.front().get();
}

bool 任务中心控制器::hasRight(const char* code) const {
    return suite::services().是否有某权限(state().当前权限, code) != 0;
}

std::optional<std::string> 任务中心控制器::addressedToUser() const {
    return store::addressedTo(connection(), state().当前职工编号, state().当前部门编号, addressLookup_);
}

std::optional<std::string> 任务中心控制器::tasksOfUser(std::string_view matching) const {
    return store::tasksAddressedTo(connection(), state().当前职工编号, state().当前部门编号, addressLookup_,
                                   matching);
}

std::string 任务中心控制器::scheme(const char* listCode) const {
    return suite::services().取默认方案编号(state().数据库句柄, listCode, state().当前职工编号);
}

void 任务中心控制器::loadIntoPager(const std::string& schemeNumber, const std::string& statement, int flag) {
    if (ec_公共接口* p = pager())
        p->载入分页列表(state().数据库句柄, schemeNumber, statement, flag, state().当前职工编号);
    markOverdue();
}

void 任务中心控制器::markOverdue() {
    if (!总列表_ || !状态条1_) return;
    // A list that could not be read says why where the overdue count stands.
    const ec_公共接口* p = pager();
    if (p && p->loadFailed())
        状态条1_->setPartText(1, module::unreadListStatus());
    else
        标记逾期任务(*总列表_, *状态条1_);
}

void 任务中心控制器::showLoadFailure() {
    if (ec_公共接口* p = pager()) p->showLoadFailure();
    markOverdue();
}

void 任务中心控制器::初始化任务中心() {
    breadcrumb("007_1001_005");
    forms::Window& w = *window_;
    auto& helpers = module::controllers().分页助手;
    helpers.clear();
    helpers.push_back(std::make_shared<ec_公共接口>());
    helpers.front()->绑定分页控件(
        &w.get<forms::ImageButton>("超级按钮_首页"), &w.get<forms::ImageButton>("超级按钮_尾页"),
        &w.get<forms::ImageButton>("超级按钮_上页"), &w.get<forms::ImageButton>("超级按钮_下页"),
        &w.get<forms::ComboBox>("组合框_跳到"), &w.get<forms::Label>("标签_行"),
        &w.get<forms::Label>("标签_页"), 总列表_);
    breadcrumb("007_1001_005");
    树型框1_->setHasLines(true);
    总列表_->setFullRowSelect(true);
    状态条1_->setPartText(2,
                          "当前时间：  " + chineseDate(suite::services().取服务器时间(state().数据库句柄)));

    breadcrumb("007_1001_005");
    state().当前权限 =
        suite::services().取权限(state().数据库句柄, state().当前职工编号, state().当前菜单编号);
    if (state().当前权限.empty()) {
        module::message("001_1000_00056");
        w.destroy();
        return;
    }
    if (!hasRight("02")) 工具条_->setButtonVisible(0, false);
    if (!hasRight("04")) 工具条_->setButtonVisible(4, false);
    if (!hasRight("05")) 超级按钮_筛选_->setEnabled(false);
    if (!hasRight("06")) 超级按钮_查询_->setEnabled(false);

    breadcrumb("007_1001_005");
    const auto personStatement =
        store::bind(connection(), "SELECT 所属部门, 姓名 FROM personnel_file WHERE 员工编号 = ?",
                    {store::Text{state().当前职工编号}});
    std::string 姓名;
    state().当前部门编号.clear();
    if (personStatement) {
        state().当前部门编号 = suite::services().单项查询(state().数据库句柄, *personStatement, "所属部门");
        姓名 = suite::services().单项查询(state().数据库句柄, *personStatement, "姓名");
    }
    if (state().当前部门编号.empty()) state().当前部门编号 = "$";
    addressLookup_ = availableAddressLookup();

    树型框1_->selectNode(树型框1_->nodeAt(2));
    状态条1_->setPartText(0, "操作员：   " + 姓名);
    if (state().待选中编号 > 0) 选中待选项(*总列表_);
}

// The list has been left: its pager must not page on through it.
void 任务中心控制器::resetPager() {
    if (ec_公共接口* p = pager()) p->clear();
    markOverdue();
}

void 任务中心控制器::切换列表() {
    breadcrumb("007_1001_014");
    总列表_->removeAllRows();
    const forms::TreeView::Node node = 树型框1_->selectedNode();
    const std::string text = node >= 0 ? 树型框1_->nodeText(node) : std::string();
    for (const auto& action : 节点动作) {
        if (text != action.text) continue;
        if (action.group) {
            state().任务分组 = action.group;
            载入任务列表(action.group);
        } else {
            state().信件窗口模式 = action.folder;
            载入信件列表(static_cast<int>(action.folder));
        }
        return;
    }
    resetPager();
}

bool 任务中心控制器::showsLetterFolder() const {
    const forms::TreeView::Node node = 树型框1_ ? 树型框1_->selectedNode() : -1;
    if (node < 0) return false;
    const std::string text = 树型框1_->nodeText(node);
    return std::any_of(节点动作.begin(), 节点动作.end(), [&](const NodeAction& a) {
        return a.folder != module::LetterMode::none && text == a.text;
    });
}

void 任务中心控制器::载入任务列表(int group) {
    breadcrumb("007_1001_008");
    state().列表类型 = module::ListKind::tasks;
    state().任务列表方案编号 = scheme("007_006");
    store::Connection c = connection();
    if (store::lastCallFailed(c)) return showLoadFailure();
    if (group == 1) {
        const auto sql = tasksOfUser({});
        if (sql) loadIntoPager(state().任务列表方案编号, *sql, 1);
        return;
    }
    if (group < 2 || group > 9) return;
    const auto lookup =
        store::bind(c, "SELECT 任务编号 FROM zg_rwsp WHERE 职工编号 = ? AND 任务状态 = ?",
                    {store::Text{state().当前职工编号}, store::Text{store::state::all[group - 2]}});
    if (!lookup) return;
    store::ResultSet rows(
        c, reinterpret_cast<st_mysql_res*>(suite::services().多项查询(state().数据库句柄, *lookup)));
    if (!rows) return showLoadFailure();
    // The ids are stored as decimal text; each is written back as a number, so the list needs no quoting.
    std::string ids;
    for (bool more = rows.first(); more; more = rows.next()) {
        const std::string id = rows.field("任务编号").value_or("");
        char* end = nullptr;
        const long long n = std::strtoll(id.c_str(), &end, 10);
        if (id.empty() || *end != '\0') continue;
        if (!ids.empty()) ids += ',';
        ids += std::to_string(n);
    }
    rows.reset();
    if (ids.empty()) {
        loadIntoPager(state().任务列表方案编号, "SELECT id FROM zg_rwnr", 0);
        return;
    }
    loadIntoPager(state().任务列表方案编号, "SELECT * FROM zg_rwnr WHERE id IN (" + ids + ")", 1);
}

void 任务中心控制器::载入信件列表(int folder) {
    breadcrumb("007_1001_016");
    state().列表类型 = module::ListKind::letters;
    if (folder < 1 || folder > 3) return;
    const Folder& f = 信件文件夹[folder - 1];
    const auto sql = store::bind(connection(), f.statement, {store::Text{state().当前职工编号}});
    if (!sql) return;
    const std::string listScheme = scheme(f.listCode);
    if (store::lastCallFailed(connection())) return showLoadFailure();
    loadIntoPager(listScheme, *sql, 1);
}

void 任务中心控制器::选中待选项(forms::ListView& list) {
    breadcrumb("007_1001_004");
    for (int row = 0; row < list.rowCount(); ++row) {
        if (list.itemValue(row) == state().待选中编号) {
            list.setCurrentRow(row);
            state().待选中编号 = 0;
            return;
        }
    }
}

void 任务中心控制器::清除权限() {
    breadcrumb("007.1001.031");
    state().当前权限.clear();
}

void 任务中心控制器::查询任务(const std::string& text) {
    breadcrumb("007_1001_006");
    state().列表类型 = module::ListKind::tasks;
    // Title or content matching and addressed to the user or his department: the four alternatives
    // of the search, with the address tested once. Each part is bound on its own, so that no bound
    // value is taken for a placeholder.
    const store::Text exact{text};
    const store::Contains part{text};
    const auto matching =
        选择框1_->checked() ? store::bind(connection(), "(任务标题 LIKE ? OR 任务内容 LIKE ?)", {part, part})
                            // Exactly equal: without the case, padding and width folding of the columns'
                            // collation. A collation names one character set; the columns' may be any, so
                            // they are compared after converting to the set that holds every other.
                            : store::bind(connection(),
                                          "(CONVERT(任务标题 USING utf8mb4) COLLATE utf8mb4_nopad_bin = ? OR "
                                          "CONVERT(任务内容 USING utf8mb4) COLLATE utf8mb4_nopad_bin = ?)",
                                          {exact, exact});
    std::optional<std::string> sql;
    if (matching) sql = tasksOfUser(*matching);
    if (!sql) {
        module::message("001_007_00001");
        return;
    }
    loadIntoPager(state().任务列表方案编号, *sql, 1);
}

void 任务中心控制器::筛选任务() {
    breadcrumb("007_1001_003");
    const auto addressed = addressedToUser();
    const auto issued = store::bind(connection(), "SELECT * FROM zg_rwnr WHERE (发送人编号 = ? OR ",
                                    {store::Text{state().当前职工编号}});
    if (!addressed || !issued) return;
    // One condition, so that a condition the service appends holds for every alternative.
    const std::string base = *issued + *addressed + ")";
    const std::string chosen =
        suite::services().筛选(state().数据库句柄, "007_006", state().当前职工编号, base);
    if (chosen.empty()) return;
    state().任务列表方案编号 = chosen;
    // Choosing the node reloads its list; when it is chosen already, selecting it again would not.
    const forms::TreeView::Node unread = 树型框1_->nodeAt(2);
    if (树型框1_->selectedNode() == unread)
        切换列表();
    else
        树型框1_->selectNode(unread);
}

void 任务中心控制器::打开选中项() {
    breadcrumb("007_1001_015");
    const int row = 总列表_->currentRow();
    if (row < 0) return;
    const HostInt id = 总列表_->itemValue(row);
    if (state().列表类型 == module::ListKind::letters) {
        state().当前信件编号 = id;
        reading::显示任务信件();
        return;
    }
    if (state().列表类型 != module::ListKind::tasks) return;
    store::Connection c = connection();
    const std::string taskId = std::to_string(id);
    const auto lookup = store::bind(c, "SELECT 任务状态 FROM zg_rwsp WHERE 职工编号 = ? AND 任务编号 = ?",
                                    {store::Text{state().当前职工编号}, store::Text{taskId}});
    if (!lookup) return;
    const HostInt result = suite::services().多项查询(state().数据库句柄, *lookup);
    suite::services().日志报告(state().数据库句柄, state().当前职工编号, "007", "00007",
                               store::loggedStatement("zg_rwsp", *lookup));
    breadcrumb("007_1001_015");
    store::ResultSet rows(c, reinterpret_cast<st_mysql_res*>(result));
    if (!rows) {
        module::message("001_007_00001");
        return;
    }
    if (!rows.first()) {
        rows.reset();
        const auto created = operations::createLateAssignment(module::actor(), id);
        if (!created) {
            module::message("001_007_00001");
            return;
        }
        state().当前任务状态 = *created;
        state().当前任务编号 = id;
    } else {
        const auto status = rows.field("任务状态");
        if (!status) {
            module::message("001_007_00001");
            return;
        }
        state().当前任务状态 = *status;
        state().当前任务编号 = id;
    }
    rows.reset();
    reading::显示任务查阅();
}

void 任务中心控制器::执行工具条命令(int index) {
    breadcrumb("007_1001_001");
    if (index < 0 || index >= 工具条_->buttonCount()) return;
    const std::string caption = 工具条_->button(index).text;
    const forms::Handle self = window_->handle();
    if (caption == "下发任务") {
        if (!hasRight("02")) {
            module::message("001_1000_00057");
            return;
        }
        module::CloseGuardScope guard(self);
        issuing::显示下发任务管理();
    } else if (caption == "刷新列表") {
        reloadSelectedNode();
    } else if (caption == "查看") {
        module::CloseGuardScope guard(self);
        打开选中项();
    } else if (caption == "打印") {
        if (!hasRight("04")) {
            module::message("001_1000_00057");
            return;
        }
        module::CloseGuardScope guard(self);
        printing::打印列表(*总列表_);
    } else if (caption == "退出") {
        window_->destroy();
    } else if (caption == "关于") {
        module::CloseGuardScope guard(self);
        const HostInt conn = state().数据库句柄;
        const std::string title =
            suite::services().取主标题(conn) + " - " + suite::services().取副标题(conn, state().当前菜单编号);
        suite::services().关于(conn, title, module::模块版本);
    } else if (caption == "帮助") {
        suite::services().帮助(state().数据库句柄, state().当前职工编号, state().当前菜单编号, "007");
    }
}

void 任务中心控制器::reloadSelectedNode() {
    breadcrumb("007_2002_005");
    forms::WaitCursor wait;
    module::CloseGuardScope guard(window_->handle());
    切换列表();
}

} // namespace taskcentre
