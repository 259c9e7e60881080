// The scenario runner on a small window of the headless backend, standing in for the module.
#include "ScenarioRunner.h"
#include "forms/Dialogs.h"

#include "headless/Headless.h"

#include <gtest/gtest.h>

namespace {

using forms::Kind;

forms::FormSpec mainForm() {
    return {"测试窗体",
            "测试窗口",
            {50, 50, 400, 300},
            {
                {"编辑框_标题", Kind::Edit, "", {8, 8, 120, 20}},
                {"编辑框_只读", Kind::Edit, "", {8, 32, 120, 20}, "", forms::ReadOnly},
                {"选择框1", Kind::CheckBox, "", {140, 8, 60, 16}, "模糊查询"},
                {"超级按钮_确定", Kind::ImageButton, "", {210, 8, 60, 20}, "确定"},
                {"超级按钮_禁用", Kind::Button, "", {280, 8, 60, 20}, "禁用", forms::Disabled},
                {"超级按钮_隐藏", Kind::Button, "", {280, 32, 60, 20}, "隐藏", forms::Hidden},
                {"超级按钮_选择", Kind::Button, "", {280, 56, 60, 20}, "选择"},
                {"超级列表框_列表", Kind::ListView, "", {8, 60, 200, 100}},
                {"树型框1", Kind::TreeView, "", {210, 80, 100, 100}},
                {"组合框_跳到", Kind::ComboBox, "", {8, 170, 60, 20}, "", forms::DropDownList},
                {"日期框_生效日期", Kind::DatePicker, "", {80, 170, 100, 20}},
                {"工具条", Kind::ToolBar, "", {0, 200, 400, 30}},
                {"状态条1", Kind::StatusBar, "", {0, 240, 400, 20}, "操作员：\n\n当前时间："},
                {"分组框_禁用", Kind::GroupBox, "", {200, 120, 190, 70}, "", forms::Disabled},
                {"超级按钮_组内", Kind::Button, "分组框_禁用", {8, 16, 60, 20}, "组内"},
                {"单选框1", Kind::RadioButton, "", {8, 260, 50, 16}, "甲"},
                {"单选框2", Kind::RadioButton, "", {60, 260, 50, 16}, "乙"},
                {.name = "编辑框_限长", .kind = Kind::Edit, .rect = {120, 260, 60, 20}, .maxLength = 4},
            }};
}

forms::FormSpec childForm() {
    return {"子窗体",
            "子窗口",
            {80, 80, 200, 100},
            {{"超级按钮_关闭", Kind::Button, "", {8, 8, 60, 20}, "关闭"}}};
}

// What the window's handlers saw.
struct Seen {
    int edits = 0, ticks = 0, rowChanges = 0, treeChanges = 0, combos = 0, dates = 0, refreshes = 0;
    int doubleClickedRow = -1, menuChoice = -2;
    std::string chosen;
};

// The stand-in module: shows the main window modally and wires its controls.
void showMainWindow(Seen& seen) {
    auto w = forms::backend().createWindow(mainForm());
    auto& edit = w->get<forms::Edit>("编辑框_标题");
    edit.onChanged = [&] { ++seen.edits; };
    auto& box = w->get<forms::CheckBox>("选择框1");
    box.onClick = [&] { ++seen.ticks; };
    auto& list = w->get<forms::ListView>("超级列表框_列表");
    list.addColumn("标题", 100);
    list.addColumn("状态", 80);
    for (int i = 0; i < 3; ++i) {
        list.addRow({"任务" + std::to_string(i + 1), i == 0 ? "未阅读" : "未完成"});
        list.setItemValue(i, 10 + i);
    }
    list.onSelectionChanged = [&] { ++seen.rowChanges; };
    list.onDoubleClick = [&] { seen.doubleClickedRow = list.currentRow(); };
    list.onRightClick = [&] { seen.menuChoice = forms::popupMenu({"修改", "删除"}); };
    auto& tree = w->get<forms::TreeView>("树型框1");
    const auto root = tree.addNode(-1, "我的任务");
    tree.addNode(root, "未阅读任务");
    tree.addNode(root, "未完成任务");
    tree.onSelectionChanged = [&] { ++seen.treeChanges; };
    auto& combo = w->get<forms::ComboBox>("组合框_跳到");
    for (const char* page : {"1", "2", "3"})
        combo.addItem(page);
    combo.onUserSelected = [&] { ++seen.combos; };
    auto& date = w->get<forms::DatePicker>("日期框_生效日期");
    date.onChanged = [&] { ++seen.dates; };
    auto& bar = w->get<forms::ToolBar>("工具条");
    bar.addButton({"刷新列表"});
    bar.addButton({"", -1, "", true});
    bar.addButton({"打印"});
    bar.addButton({"退出"});
    bar.setButtonVisible(2, false);
    forms::Window* window = w.get();
    bar.onButtonClick = [&, window](int index) {
        if (index == 0) ++seen.refreshes;
        if (index == 3) window->destroy();
    };
    w->get<forms::Button>("超级按钮_选择").onClick = [&] {
        seen.chosen = forms::backend().observer()->dialog("添加人员", "选择人员").value_or("<ask>");
    };
    w->get<forms::Button>("超级按钮_确定").onClick = [window, &edit] {
        if (edit.text().empty()) {
            forms::showMessageBox(
                {"标题不能为空", "001_007_00003", forms::Icon::Warning, forms::Buttons::Ok});
            return;
        }
        const int answer = forms::showMessageBox(
            {"保存吗？", "001_007_00012", forms::Icon::Question, forms::Buttons::YesNo});
        if (answer != forms::IDYES) return;
        auto child = forms::backend().createWindow(childForm());
        forms::Window* c = child.get();
        child->get<forms::Button>("超级按钮_关闭").onClick = [c] { c->destroy(); };
        child->showModal();
        window->get<forms::StatusBar>("状态条1").setPartText(1, "已保存");
    };
    w->showModal();
}

class ScenarioRunnerTest : public testing::Test {
  protected:
    void SetUp() override { forms::installBackend(headless::makeHeadlessBackend()); }
    void TearDown() override { forms::removeBackend(); }

    // The runner's first failure as "line: reason", or "" when the scenario passed.
    std::string play(const std::string& source) {
        const auto script = scenario::parse(source);
        scenario::ScenarioRunner runner(script, headless::userActions());
        forms::backend().setObserver(&runner);
        showMainWindow(seen);
        forms::backend().setObserver(nullptr);
        runner.finish();
        // Whatever happened, the runner left nothing open for the backend to complain about.
        for (const auto& f : headless::installedBackend().takeFailures())
            ADD_FAILURE() << "backend: " << f;
        const auto& f = runner.failure();
        return f ? std::to_string(f->line) + ": " + f->reason : "";
    }

    Seen seen;
};

TEST_F(ScenarioRunnerTest, PlaysAUserSessionFiringEachEventOnce) {
    const std::string failure = play(R"(window 测试窗口
  check caption 测试*
  type 编辑框_标题 周报
  check text 编辑框_标题 周报
  tick 选择框1
  tick 选择框1
  check ticked 选择框1
  row 超级列表框_列表 value 11
  row 超级列表框_列表 2
  check selected 超级列表框_列表 2
  doubleclick 超级列表框_列表 3
  rightclick 超级列表框_列表 1
  dialog "popup menu" 删除
  check rows 超级列表框_列表 3
  check cell 超级列表框_列表 1 状态 未阅读
  check cell 超级列表框_列表 3 1 任务3
  check column 超级列表框_列表 2 状态
  tree 树型框1 未完成任务
  check selected 树型框1 未完成任务
  choose 组合框_跳到 2
  check selected 组合框_跳到 2
  date 日期框_生效日期 2007-1-5
  check text 日期框_生效日期 2007-01-05
  toolbar 工具条 刷新列表
  check hidden 工具条 打印
  check disabled 超级按钮_禁用
  check hidden 超级按钮_隐藏
  click 超级按钮_选择
  dialog 添加人员 0003,0004,
  click 超级按钮_确定
  answer yes 001_007_00012
  window 子窗体
    click 超级按钮_关闭
  check status 状态条1 2 已保存
  check status 状态条1 1 操作员：
  toolbar 工具条 退出
)");
    EXPECT_EQ(failure, "");
    EXPECT_EQ(seen.edits, 1);
    EXPECT_EQ(seen.ticks, 1);      // the second tick finds it ticked already
    EXPECT_EQ(seen.rowChanges, 3); // choosing the current row again changes nothing
    EXPECT_EQ(seen.menuChoice, 1);
    EXPECT_EQ(seen.doubleClickedRow, 2);
    EXPECT_EQ(seen.treeChanges, 1);
    EXPECT_EQ(seen.combos, 1);
    EXPECT_EQ(seen.dates, 1);
    EXPECT_EQ(seen.refreshes, 1);
    EXPECT_EQ(seen.chosen, "0003,0004,");
}

// The runner's gestures are the headless user actions: a radio button unticks the others of its
// container, typing stops at the edit's limit.
TEST_F(ScenarioRunnerTest, GesturesAreTheHeadlessUserActions) {
    EXPECT_EQ(play(R"(window 测试窗口
  click 单选框1
  click 单选框2
  check unticked 单选框1
  check ticked 单选框2
  type 编辑框_限长 第一季度总结
  check text 编辑框_限长 第一季度
  close
)"),
              "");
}

TEST_F(ScenarioRunnerTest, FailuresNameTheLineAndTheReason) {
    struct Case {
        const char* source;
        const char* failure;
    };
    const Case cases[] = {
        {"window 测试窗口\n  click 超级按钮_禁用\n  close\n",
         "2: refused: 超级按钮_禁用 of 测试窗体: disabled"},
        {"window 测试窗口\n  click 超级按钮_组内\n", "2: refused: 超级按钮_组内 of 测试窗体: disabled"},
        {"window 测试窗口\n  click 超级按钮_隐藏\n",
         "2: refused: 超级按钮_隐藏 of 测试窗体: not shown to the user"},
        {"window 测试窗口\n  toolbar 工具条 打印\n", "2: refused: 工具条 of 测试窗体: button 2 is hidden"},
        {"window 测试窗口\n  type 编辑框_只读 x\n", "2: refused: 编辑框_只读 of 测试窗体: read-only"},
        {"window 测试窗口\n  picture a\n  close\n",
         "2: this run saves no pictures (taskhost --pictures FOLDER)"},
        {"window 测试窗口\n  click 超级按钮_无\n", "2: refused: form 测试窗体 has no control 超级按钮_无"},
        {"window 测试窗口\n  tick 超级按钮_确定\n", "2: 超级按钮_确定 is not a check box"},
        {"window 测试窗口\n  row 超级列表框_列表 4\n", "2: 超级列表框_列表 has 3 rows, no row 4"},
        {"window 测试窗口\n  check text 编辑框_标题 周报\n", "2: 编辑框_标题 shows «», expected «周报»"},
        {"window 测试窗口\n  check cell 超级列表框_列表 2 完成 x\n",
         "2: 超级列表框_列表 has no column «完成»"},
        {"window 测试窗口\n  check rows 超级列表框_列表 2\n", "2: 超级列表框_列表 has 3 rows, expected 2"},
        {"window 测试窗口\n  choose 组合框_跳到 9\n", "2: refused: 组合框_跳到 of 测试窗体: no item 9"},
        {"window 其它窗口\n", "1: expected window «其它窗口», but window «测试窗口» (form 测试窗体) opened"},
        {"window 测试窗体\n", "1: window «测试窗体» is still open at the end of its block"},
        {"window 测试窗体\n  close\nwindow 测试窗体\n", "3: window «测试窗体» never opened"},
        {"expect message 001_007_00001\n",
         "1: expected a message box showing «001_007_00001», but window «测试窗口» "
         "(form 测试窗体) came"},
        {"window 测试窗体\n  click 超级按钮_确定\n  close\n",
         "2: unexpected message box «标题不能为空» titled «001_007_00003»"},
        {"window 测试窗体\n  click 超级按钮_确定\n  expect message 001_007_00012\n",
         "3: expected a message box showing «001_007_00012», but message box «标题不能为空» titled "
         "«001_007_00003» came"},
        {"window 测试窗体\n  click 超级按钮_确定\n  answer yes\n",
         "3: message box «标题不能为空» titled «001_007_00003» has no yes button"},
        {"window 测试窗体\n  type 编辑框_标题 周报\n  click 超级按钮_确定\n  expect message 001_007_00012\n",
         "4: message box «保存吗？» titled «001_007_00012» asks a question: say 'answer <button> "
         "001_007_00012'"},
        {"window 测试窗体\n  type 编辑框_标题 周报\n  click 超级按钮_确定\n  answer yes\n  close\n",
         "4: unexpected window «子窗口» (form 子窗体)"},
        {"window 测试窗体\n  click 超级按钮_选择\n  dialog 选择部门\n",
         "3: expected dialog «选择部门», but dialog «添加人员» (选择人员) opened"},
        {"# nothing expected\n", "1: unexpected window «测试窗口» (form 测试窗体)"},
        {"window 测试窗体\n  close\n  answer yes\n", "3: a message box never came"},
        {"window 测试窗体\n  close\n  check caption 测试窗口\n", "3: window 测试窗体 is closed already"},
    };
    for (const Case& c : cases) {
        seen = {};
        EXPECT_EQ(play(c.source), c.failure) << c.source;
    }
}

} // namespace
