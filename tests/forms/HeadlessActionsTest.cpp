// Simulated user actions on the headless backend: what a user cannot reach is refused without
// firing anything, and what he can reach fires what his action fires.
#include "Backends.h"

#include "headless/TestUi.h"

using namespace forms;
using namespace headless;

namespace {

class HeadlessActions : public testing::Test {
  protected:
    HeadlessActions() {
        w = backend().createWindow(sampleForm());
        ui.script.onWindow("样例");
        w->show();
    }
    template <class T> T& get(std::string_view name) { return w->get<T>(name); }

    // Every event of the sample form counts into fired.
    void countEveryEvent() {
        auto count = [this] { ++fired; };
        for (const auto& spec : sampleForm().controls) {
            Control& c = w->control(spec.name);
            if (auto* b = dynamic_cast<Button*>(&c)) b->onClick = count;
            if (auto* e = dynamic_cast<Edit*>(&c)) e->onChanged = count;
            if (auto* combo = dynamic_cast<ComboBox*>(&c)) combo->onUserSelected = count;
            if (auto* d = dynamic_cast<DatePicker*>(&c)) d->onChanged = count;
            if (auto* p = dynamic_cast<ColorPicker*>(&c)) p->onChanged = count;
            if (auto* t = dynamic_cast<TabControl*>(&c)) t->onPageChanged = count;
            if (auto* s = dynamic_cast<Splitter*>(&c)) s->onMoved = [this](int) { ++fired; };
            if (auto* b = dynamic_cast<ToolBar*>(&c)) b->onButtonClick = [this](int) { ++fired; };
            if (auto* l = dynamic_cast<CheckListBox*>(&c)) l->onRightClick = count;
            if (auto* l = dynamic_cast<ListView*>(&c))
                l->onSelectionChanged = l->onDoubleClick = l->onRightClick = count;
            if (auto* t = dynamic_cast<TreeView*>(&c)) {
                t->onSelectionChanged = count;
                t->onNodeChecked = [this](TreeView::Node) { ++fired; };
            }
        }
    }

    TestUi ui;
    std::unique_ptr<Window> w;
    int fired = 0;
};

} // namespace

TEST_F(HeadlessActions, RefusesWhatAUserCannotReachAndFiresNothing) {
    struct Case {
        const char* what;
        std::function<void(Window&)> act;
    };
    const Case cases[] = {
        {"a disabled button", [](Window& w) { click(w, "按钮_禁用"); }},
        {"a hidden button", [](Window& w) { click(w, "图形按钮_最小化1"); }},
        {"an edit box in a hidden group box",
         [](Window& w) {
             w.control("分组框1").setVisible(false);
             type(w, "编辑框_查询", "字");
         }},
        {"a check box in a disabled group box",
         [](Window& w) {
             w.control("分组框1").setEnabled(false);
             click(w, "选择框1");
         }},
        {"a check box of height 0",
         [](Window& w) {
             w.control("选择框1").setRect({547, 16, 70, 0});
             click(w, "选择框1");
         }},
        {"an edit box on a page not shown", [](Window& w) { type(w, "编辑框_第二页", "字"); }},
        {"a read-only edit box", [](Window& w) { type(w, "编辑框_内容", "字"); }},
        {"a control the form lacks", [](Window& w) { click(w, "超级按钮_没有"); }},
        {"an edit box clicked", [](Window& w) { click(w, "编辑框_查询"); }},
        {"a missing combo item", [](Window& w) { chooseComboItem(w, "组合框_跳到", "9"); }},
        {"a missing tree node",
         [](Window& w) {
             w.get<TreeView>("树型框1").addNode(-1, "任务管理面板");
             selectTreeNode(w, "树型框1", "任务管理面板/我的任务");
         }},
        {"a missing row", [](Window& w) { doubleClickRow(w, "超级列表框_列表", 0); }},
        {"a row check without check boxes",
         [](Window& w) {
             w.get<ListView>("超级列表框_列表").addRow({"一"});
             checkRow(w, "超级列表框_列表", 0, true);
         }},
        {"a separator and a hidden tool button",
         [](Window& w) {
             auto& bar = w.get<ToolBar>("工具条");
             bar.addButton({.text = "下发任务"});
             bar.addButton({.separator = true});
             bar.setButtonVisible(0, false);
             try {
                 clickToolButtonAt(w, "工具条", 1);
             } catch (const ActionRefused&) {
                 clickToolButton(w, "工具条", "下发任务");
             }
         }},
        {"an impossible date",
         [](Window& w) {
             pickDate(w, "日期框_开始", {2023, 2, 29});
         }},
        {"a right-click on a button", [](Window& w) { rightClick(w, "按钮1"); }},
        {"a missing page", [](Window& w) { choosePage(w, "选择夹1", 2); }},
        {"a window not shown",
         [](Window&) {
             auto hidden = backend().createWindow(sampleForm());
             click(*hidden, "按钮1");
         }},
        {"a closed window",
         [](Window& w) {
             w.destroy();
             closeBox(w);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w = backend().createWindow(sampleForm());
        ui.script.onWindow("样例");
        w->show();
        fired = 0;
        countEveryEvent();
        EXPECT_THROW(c.act(*w), ActionRefused);
        EXPECT_EQ(fired, 0);
    }
}

TEST_F(HeadlessActions, RefusalsSayWhatAndWhy) {
    try {
        click(*w, "按钮_禁用");
        FAIL() << "not refused";
    } catch (const ActionRefused& e) {
        EXPECT_STREQ(e.what(), "按钮_禁用 of 样例: disabled");
    }
}

TEST_F(HeadlessActions, ShownToUserFollowsContainersPagesAndTheWindow) {
    auto hidden = backend().createWindow(sampleForm());
    EXPECT_FALSE(shownToUser(hidden->control("按钮1")));
    EXPECT_TRUE(shownToUser(*w));
    EXPECT_TRUE(shownToUser(w->control("编辑框_查询")));
    EXPECT_TRUE(shownToUser(w->control("标签_页")));
    EXPECT_FALSE(shownToUser(w->control("编辑框_第二页")));
    get<TabControl>("选择夹1").setCurrentPage(1);
    EXPECT_TRUE(shownToUser(w->control("编辑框_第二页")));
    w->control("外形框_外形").setVisible(false);
    EXPECT_TRUE(w->control("标签_页").visible());
    EXPECT_FALSE(shownToUser(w->control("标签_页")));
    w->destroy();
    EXPECT_FALSE(shownToUser(w->control("按钮1")));
}

TEST_F(HeadlessActions, ClicksToggleCheckBoxesAndGroupRadioButtons) {
    countEveryEvent();
    click(*w, "选择框1");
    EXPECT_TRUE(get<CheckBox>("选择框1").checked());
    click(*w, "选择框1");
    EXPECT_FALSE(get<CheckBox>("选择框1").checked());
    click(*w, "单选框1");
    click(*w, "单选框2");
    EXPECT_FALSE(get<RadioButton>("单选框1").checked());
    EXPECT_TRUE(get<RadioButton>("单选框2").checked());
    click(*w, "超级按钮_查询");
    EXPECT_EQ(fired, 5);
}

TEST_F(HeadlessActions, TypingReplacesTheTextCutToTheLimitInCharacters) {
    int changed = 0;
    get<Edit>("编辑框_查询").onChanged = [&] { ++changed; };
    type(*w, "编辑框_查询", "一二三四五");
    EXPECT_EQ(get<Edit>("编辑框_查询").text(), "一二三四");
    type(*w, "编辑框_查询", "ab");
    EXPECT_EQ(get<Edit>("编辑框_查询").text(), "ab");
    EXPECT_EQ(changed, 2);
    choosePage(*w, "选择夹1", 1);
    type(*w, "编辑框_第二页", "没有长度限制的一段文字");
    EXPECT_EQ(get<Edit>("编辑框_第二页").text(), "没有长度限制的一段文字");
}

TEST_F(HeadlessActions, ListRowsSelectBeforeTheyAreDoubleOrRightClicked) {
    auto& list = get<ListView>("超级列表框_列表");
    for (const char* t : {"一", "二"})
        list.addRow({t});
    int selections = 0, doubles = 0, rights = 0;
    list.onSelectionChanged = [&] { ++selections; };
    list.onDoubleClick = [&] { ++doubles; };
    list.onRightClick = [&] { ++rights; };

    selectRow(*w, "超级列表框_列表", 1);
    selectRow(*w, "超级列表框_列表", 1);
    EXPECT_EQ(selections, 1);
    doubleClickRow(*w, "超级列表框_列表", 0);
    EXPECT_EQ(list.currentRow(), 0);
    doubleClickRow(*w, "超级列表框_列表", -1); // below the rows
    EXPECT_EQ(list.currentRow(), -1);
    rightClick(*w, "超级列表框_列表", 1);
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(selections, 4);
    EXPECT_EQ(doubles, 2);
    EXPECT_EQ(rights, 1);

    auto& checked = get<ListView>("超级列表框_勾选");
    checked.addRow({"一"});
    checkRow(*w, "超级列表框_勾选", 0, true);
    EXPECT_TRUE(checked.rowChecked(0));
    get<CheckListBox>("列表框1").addItem("标题");
    checkItem(*w, "列表框1", 0, true);
    EXPECT_TRUE(get<CheckListBox>("列表框1").checked(0));
}

TEST_F(HeadlessActions, TreeNodesByPathOrIndex) {
    auto& tree = get<TreeView>("树型框_勾选");
    auto root = tree.addNode(-1, "任务管理面板");
    auto mine = tree.addNode(root, "我的任务");
    auto unread = tree.addNode(mine, "未阅读任务");
    tree.addNode(root, "我的文档");
    std::vector<TreeView::Node> checkedNodes;
    int selections = 0;
    tree.onSelectionChanged = [&] { ++selections; };
    tree.onNodeChecked = [&](TreeView::Node n) { checkedNodes.push_back(n); };

    selectTreeNode(*w, "树型框_勾选", "任务管理面板/我的任务/未阅读任务");
    EXPECT_EQ(tree.selectedNode(), unread);
    selectTreeNode(*w, "树型框_勾选", "任务管理面板/我的任务/未阅读任务");
    EXPECT_EQ(selections, 1);
    selectTreeNodeAt(*w, "树型框_勾选", 3);
    EXPECT_EQ(tree.nodeText(tree.selectedNode()), "我的文档");
    checkTreeNode(*w, "树型框_勾选", "任务管理面板/我的任务", true);
    EXPECT_TRUE(tree.nodeChecked(mine));
    EXPECT_EQ(checkedNodes, std::vector<TreeView::Node>{mine});
}

TEST_F(HeadlessActions, ToolBarSplitterPagesAndPickersReportWhatTheUserDid) {
    auto& bar = get<ToolBar>("工具条");
    bar.addButton({.text = "下发任务"});
    bar.addButton({.text = "刷新列表"});
    bar.setButtonVisible(0, false);
    std::vector<int> clicked, moved;
    bar.onButtonClick = [&](int i) { clicked.push_back(i); };
    get<Splitter>("分隔条_纵向").onMoved = [&](int left) { moved.push_back(left); };
    clickToolButton(*w, "工具条", "刷新列表");
    clickToolButtonAt(*w, "工具条", 1);
    dragSplitter(*w, "分隔条_纵向", -5);
    EXPECT_EQ(clicked, (std::vector<int>{1, 1}));
    EXPECT_EQ(moved, std::vector<int>{-5});
    EXPECT_EQ(get<Splitter>("分隔条_纵向").rect().left, 186); // placing it is the handler's business

    int events = 0;
    auto count = [&] { ++events; };
    get<TabControl>("选择夹1").onPageChanged = get<DatePicker>("日期框_开始").onChanged =
        get<ColorPicker>("颜色框1").onChanged = get<ComboBox>("组合框_跳到").onUserSelected = count;
    get<ComboBox>("组合框_跳到").addItem("1");
    get<ComboBox>("组合框_跳到").addItem("2");
    choosePage(*w, "选择夹1", 1);
    pickDate(*w, "日期框_开始", {2024, 2, 29});
    pickColor(*w, "颜色框1", rgb(0, 128, 0));
    chooseComboItem(*w, "组合框_跳到", "2");
    EXPECT_EQ(events, 4);
    EXPECT_EQ(get<TabControl>("选择夹1").currentPage(), 1);
    EXPECT_EQ(get<DatePicker>("日期框_开始").date(), (Date{2024, 2, 29}));
    EXPECT_EQ(get<ColorPicker>("颜色框1").color(), rgb(0, 128, 0));
    EXPECT_EQ(get<ComboBox>("组合框_跳到").currentIndex(), 1);
}

namespace {
std::intptr_t SUITE_CALL ignoreClose(Handle h, std::uint32_t message, std::uintptr_t wParam,
                                     std::intptr_t lParam) {
    return message == WM_CLOSE ? 0 : defaultWindowProc(h, message, wParam, lParam);
}
} // namespace

TEST_F(HeadlessActions, CloseBoxGoesThroughTheWindowProcedure) {
    setWindowProc(w->handle(), ignoreClose);
    closeBox(*w);
    EXPECT_FALSE(w->destroyed());
    setWindowProc(w->handle(), defaultWindowProc);
    closeBox(*w);
    EXPECT_TRUE(w->destroyed());
}

TEST_F(HeadlessActions, AppearanceRecordsWhatCodeSet) {
    auto& button = get<ImageButton>("超级按钮_查询");
    button.setPictures("normal", "hover", "pressed");
    button.setStateColors(1, 2, 3);
    get<GroupBox>("分组框1").setCaptionColor(rgb(0, 0, 255));
    get<Label>("标签1").setBackColor(rgb(9, 9, 9));
    EXPECT_EQ(appearance(button).statePictures, (std::array<std::string, 3>{"normal", "hover", "pressed"}));
    EXPECT_EQ(appearance(button).stateColors, (std::array<Color, 3>{1, 2, 3}));
    EXPECT_EQ(appearance(w->control("分组框1")).captionColor, rgb(0, 0, 255));
    EXPECT_EQ(appearance(w->control("标签1")).backColor, rgb(9, 9, 9));
    EXPECT_EQ(appearance(w->control("标签1")).textColor, std::nullopt);
    EXPECT_EQ(appearance(w->control("工具条")).font->family, "宋体");
}
