#include "taskcentre/TaskCentreWindow.h"

#include "forms/Dialogs.h"
#include "forms/PictureGroup.h"
#include "base/ButtonPictures.h"
#include "base/CloseGuard.h"
#include "base/Module.h"
#include "base/SkinFiles.h"
#include "base/State.h"
#include "suite/Suite.h"
#include "taskcentre/Pager.h"
#include "taskcentre/TaskCentreController.h"
#include "taskcentre/TaskCentreExport.h"
#include "taskcentre/TaskCentreForm.h"
#include "taskcentre/TaskCentreLayout.h"

#include <array>

namespace taskcentre {

namespace {

using module::breadcrumb;
using module::state;

struct ToolbarEntry {
    const char* text;
    int picture;
    const char* tooltip;
    bool separator;
    const char* shortcut;
};
constexpr std::array<ToolbarEntry, 8> 工具条按钮{{
    {"下发任务", 73, "", false, "Ctrl+N"},
    {"刷新列表", 72, "", false, "F5"},
    {"查看", 71, "", false, "Ctrl+O"},
    {"", -1, "", true, ""},
    {"打印", 3, "", false, "Ctrl+P"},
    {"帮助", 0, "", false, "F1"},
    {"关于", 4, "", false, ""},
    {"退出", 9, "退出系统", false, "Esc"},
}};

constexpr const char* 任务节点[] = {"未阅读任务", "未接受任务", "未完成任务", "待审核任务",
                                    "已完成任务", "拒绝中任务", "已拒绝任务", "被终止任务"};
constexpr const char* 文档节点[] = {"发送的文件", "草稿的文件", "收到的文件"};

任务中心控制器& controller() {
    return *module::controllers().任务中心;
}

ec_公共接口* pager() {
    auto& helpers = module::controllers().分页助手;
    return helpers.empty() ? nullptr : helpers.front().get();
}

void fillDesignContent(forms::Window& w) {
    auto& toolbar = w.get<forms::ToolBar>("工具条");
    for (const auto& b : 工具条按钮)
        toolbar.addButton({b.text, b.picture, b.tooltip, b.separator, b.shortcut});
    auto& tree = w.get<forms::TreeView>("树型框1");
    const auto root = tree.addNode(-1, "任务管理面板");
    const auto tasks = tree.addNode(root, "我的任务");
    for (const char* t : 任务节点)
        tree.addNode(tasks, t);
    const auto documents = tree.addNode(root, "我的文档");
    for (const char* t : 文档节点)
        tree.addNode(documents, t);
    tree.expandAll();
    w.get<forms::StatusBar>("状态条1").setPartWidths({264, 264, 264});
}

void applySkin(forms::Window& w) {
    breadcrumb("007_2002_002");
    suite::Services& s = suite::services();
    w.get<forms::PictureBox>("图片框1").setPicture(module::skinFiles().content(s.界面色_取子窗口图片()));
    auto& toolbar = w.get<forms::ToolBar>("工具条");
    toolbar.setPictureGroup(module::skinFiles().content(s.界面色_取工具条图片组()));
    w.get<forms::TreeView>("树型框1").setPictureGroup(
        module::skinFiles().content(s.界面色_取树型框小图片图片组()));
    // Adding and removing a button makes the toolbar redraw its buttons with the new pictures.
    toolbar.removeButton(toolbar.addButton({}));

    const auto background = static_cast<forms::Color>(s.界面色_取背景颜色());
    w.setBackColor(background);
    for (const char* name :
         {"工具条", "分组框1", "标签1", "标签2", "状态条1", "分隔条_纵向", "选择框1", "外形框_外形",
          "标签_行", "标签_页", "页数3", "页数1", "当前", "标签9", "标签10", "标签3"})
        w.control(name).setBackColor(background);
    for (const char* name : {"超级按钮_首页", "超级按钮_上页", "超级按钮_下页", "超级按钮_尾页"})
        w.get<forms::ImageButton>(name).setStateColors(background, background, background);
    w.get<forms::GroupBox>("分组框1").setCaptionColor(static_cast<forms::Color>(s.界面色_取边框颜色()));
    module::置超级按钮图片(w.get<forms::ImageButton>("超级按钮_筛选"), 39, 40, 41);
    module::置超级按钮图片(w.get<forms::ImageButton>("超级按钮_查询"), 36, 37, 38);
}

// Runs a pager operation from its button, with the close guard on the task centre.
void pagerCommand(forms::Window& w, const char* code, void (ec_公共接口::*operation)()) {
    breadcrumb(code);
    module::CloseGuardScope guard(w.handle());
    if (ec_公共接口* p = pager()) (p->*operation)();
    controller().markOverdue();
}

void connectHandlers(forms::Window& w) {
    w.onResized = [&w] { layoutOnResize(w); };
    w.onDestroying = [] {
        breadcrumb("007_2002_016");
        controller().清除权限();
    };
    w.get<forms::Splitter>("分隔条_纵向").onMoved = [&w](int left) { moveSplitter(w, left); };
    w.get<forms::ToolBar>("工具条").onButtonClick = [](int index) {
        breadcrumb("007_2002_004");
        controller().执行工具条命令(index);
    };
    auto& search = w.get<forms::ImageButton>("超级按钮_查询");
    search.onClick = [&w, &search] {
        breadcrumb("007_2002_009");
        if (suite::services().是否有某权限(state().当前权限, "06") == 0) {
            search.setEnabled(false);
            module::message("001_1000_00057");
            return;
        }
        w.get<forms::TreeView>("树型框1").selectNode(-1);
        module::CloseGuardScope guard(w.handle());
        controller().查询任务(w.get<forms::Edit>("编辑框_查询").text());
    };
    auto& filter = w.get<forms::ImageButton>("超级按钮_筛选");
    filter.onClick = [&w, &filter] {
        breadcrumb("007_2002_016");
        if (suite::services().是否有某权限(state().当前权限, "05") == 0) {
            filter.setEnabled(false);
            module::message("001_1000_00057");
            return;
        }
        module::CloseGuardScope guard(w.handle());
        breadcrumb("007_2002_016");
        controller().筛选任务();
    };
    w.get<forms::ListView>("超级列表框_总列表").onDoubleClick = [&w] {
        breadcrumb("007_2002_007");
        module::CloseGuardScope guard(w.handle());
        controller().打开选中项();
    };
    w.get<forms::ListView>("超级列表框_总列表").onRightClick = [&w] {
        const std::vector<std::string> items = {module::导出CSV菜单项, module::导出Excel菜单项};
        const int chosen = forms::popupMenu(items);
        if (chosen < 0) return;
        module::CloseGuardScope guard(w.handle());
        导出任务中心列表(w.get<forms::ListView>("超级列表框_总列表"), w.get<forms::StatusBar>("状态条1"),
                         *module::exportFormatOf(items[chosen]));
    };
    w.get<forms::TreeView>("树型框1").onSelectionChanged = [] { controller().reloadSelectedNode(); };
    w.get<forms::ImageButton>("超级按钮_首页").onClick = [&w] {
        pagerCommand(w, "007_2002_011", &ec_公共接口::显示首页);
    };
    w.get<forms::ImageButton>("超级按钮_上页").onClick = [&w] {
        pagerCommand(w, "007_2002_012", &ec_公共接口::显示上页);
    };
    w.get<forms::ImageButton>("超级按钮_下页").onClick = [&w] {
        pagerCommand(w, "007_2002_013", &ec_公共接口::显示下页);
    };
    w.get<forms::ImageButton>("超级按钮_尾页").onClick = [&w] {
        pagerCommand(w, "007_2002_014", &ec_公共接口::显示尾页);
    };
    auto& jump = w.get<forms::ComboBox>("组合框_跳到");
    jump.onUserSelected = [&w, &jump] {
        const int index = jump.currentIndex();
        if (index < 0 || std::strtod(jump.itemText(index).c_str(), nullptr) <= 0) return;
        pagerCommand(w, "007_2002_015", &ec_公共接口::跳到指定页);
    };
}

void onCreated(forms::Window& w) {
    breadcrumb("007_2002_001");
    applySkin(w);
    applyLayoutSettings(w);
    for (const char* name :
         {"图形按钮_最小化1", "图形按钮_最小化2", "图形按钮_最小化3", "图形按钮_恢复1", "图形按钮_恢复2",
          "图形按钮_恢复3", "图形按钮_最大化1", "图形按钮_最大化2", "图形按钮_最大化3"})
        w.control(name).setVisible(false);
    breadcrumb("007_2002_001");
    const HostInt conn = state().数据库句柄;
    w.setText(suite::services().取主标题(conn) + " - " +
              suite::services().取副标题(conn, state().当前菜单编号));
    controller().初始化任务中心();
}

} // namespace

HostInt 显示任务中心() {
    任务中心控制器& c = controller();
    std::unique_ptr<forms::Window> window = forms::backend().createWindow(任务中心窗体());
    forms::Window& w = *window;
    fillDesignContent(w);
    c.bind(w);
    connectHandlers(w);
    onCreated(w);
    if (!w.destroyed()) w.showModal();
    const HostInt result = w.destroyed() ? 0 : w.handle();
    c.adoptWindow(std::move(window));
    return result;
}

} // namespace taskcentre
