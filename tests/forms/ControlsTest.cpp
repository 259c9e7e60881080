// Each control kind on every backend: what code sets is what it reads back, and code alone fires
// only the events the interfaces promise.
#include "Backends.h"

using namespace forms;

namespace {

class ControlContract : public BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        w = makeSample();
    }
    void TearDown() override {
        w.reset();
        BackendTest::TearDown();
    }
    template <class T> T& get(std::string_view name) { return w->get<T>(name); }

    std::unique_ptr<Window> w;
};
INSTANTIATE_FOR_EVERY_BACKEND(ControlContract);

} // namespace

TEST_P(ControlContract, CommonPropertiesRoundTrip) {
    auto& label = get<Label>("标签1");
    label.setRect({1, 2, 3, 4});
    label.setVisible(false);
    label.setEnabled(false);
    label.setText("状态列表：");
    label.setBackColor(rgb(1, 2, 3));
    label.setTextColor(rgb(4, 5, 6));
    label.setFont({.family = "黑体", .pointSize = 12, .bold = true});
    label.redraw();
    EXPECT_EQ(label.rect(), (Rect{1, 2, 3, 4}));
    EXPECT_FALSE(label.visible());
    EXPECT_FALSE(label.enabled());
    EXPECT_EQ(label.text(), "状态列表：");
}

TEST_P(ControlContract, EditKeepsWhatCodeSetsBeyondItsLimitAndStaysQuiet) {
    auto& edit = get<Edit>("编辑框_查询");
    int changed = 0;
    edit.onChanged = [&] { ++changed; };
    edit.setText("超过四个字的文字");
    EXPECT_EQ(edit.text(), "超过四个字的文字");
    edit.setReadOnly(true);
    EXPECT_TRUE(edit.readOnly());
    EXPECT_EQ(changed, 0);
}

TEST_P(ControlContract, CheckBoxesAndRadioButtonsSetByCodeDoNotClick) {
    int clicks = 0;
    auto& box = get<CheckBox>("选择框1");
    auto& radio = get<RadioButton>("单选框1");
    box.onClick = radio.onClick = [&] { ++clicks; };
    EXPECT_FALSE(box.checked());
    box.setChecked(true);
    radio.setChecked(true);
    radio.setPicture("png");
    EXPECT_TRUE(box.checked());
    EXPECT_TRUE(radio.checked());
    EXPECT_EQ(clicks, 0);
}

TEST_P(ControlContract, ComboBoxItemsAndSelection) {
    auto& combo = get<ComboBox>("组合框_跳到");
    int selected = 0;
    combo.onUserSelected = [&] { ++selected; };
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.addItem("1"), 0);
    EXPECT_EQ(combo.addItem("2"), 1);
    EXPECT_EQ(combo.addItem("1"), 2);
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(1), "2");
    EXPECT_EQ(combo.itemText(5), "");
    EXPECT_EQ(combo.findExact("1"), 0);
    EXPECT_EQ(combo.findExact("1", 0), 2);
    EXPECT_EQ(combo.findExact("3"), -1);
    combo.setCurrentIndex(1);
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(combo.text(), "2");
    combo.setCurrentIndex(7);
    EXPECT_EQ(combo.currentIndex(), -1);
    combo.setCurrentIndex(2);
    combo.clear();
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(selected, 0);

    auto& editable = get<ComboBox>("组合框_输入");
    EXPECT_EQ(editable.text(), "可输入");
    editable.setText("别的");
    EXPECT_EQ(editable.text(), "别的");
}

TEST_P(ControlContract, DatePickerHoldsValidDatesOnly) {
    auto& picker = get<DatePicker>("日期框_开始");
    int changed = 0;
    picker.onChanged = [&] { ++changed; };
    EXPECT_GT(picker.date().year, 2000);
    picker.setDate({2024, 2, 29});
    EXPECT_EQ(picker.date(), (Date{2024, 2, 29}));
    EXPECT_EQ(picker.text(), "2024-02-29");
    picker.setDate({2023, 2, 29});
    EXPECT_EQ(picker.date(), (Date{2024, 2, 29}));
    EXPECT_EQ(changed, 0);
}

TEST_P(ControlContract, ColorPickerAndPictureBox) {
    auto& colors = get<ColorPicker>("颜色框1");
    int changed = 0;
    colors.onChanged = [&] { ++changed; };
    colors.setColor(rgb(255, 0, 0));
    EXPECT_EQ(colors.color(), 0x0000FFu);
    EXPECT_EQ(changed, 0);

    auto& picture = get<PictureBox>("图片框1");
    EXPECT_FALSE(picture.hasPicture());
    picture.setPicture("\x89PNG");
    EXPECT_TRUE(picture.hasPicture());
    picture.setPicture("");
    EXPECT_FALSE(picture.hasPicture());
}

TEST_P(ControlContract, TabControlPagesComeFromTheDesignText) {
    auto& tab = get<TabControl>("选择夹1");
    int changes = 0;
    tab.onPageChanged = [&] { ++changes; };
    EXPECT_EQ(tab.pageCount(), 2);
    EXPECT_EQ(tab.currentPage(), 0);
    tab.setCurrentPage(1);
    tab.setCurrentPage(1);
    tab.setCurrentPage(2);
    EXPECT_EQ(tab.currentPage(), 1);
    EXPECT_EQ(changes, 1);
}

TEST_P(ControlContract, StatusBarPartsComeFromTheDesignTextLines) {
    auto& bar = get<StatusBar>("状态条1");
    EXPECT_EQ(bar.partCount(), 3);
    EXPECT_EQ(bar.partText(0), "操作员：");
    EXPECT_EQ(bar.partText(1), "");
    EXPECT_EQ(bar.partText(2), "当前时间：");
    bar.setPartWidths({264, 264, 264});
    bar.setPartText(0, "操作员：   张三");
    bar.setPartText(3, "没有这一栏");
    EXPECT_EQ(bar.partCount(), 3);
    EXPECT_EQ(bar.partText(0), "操作员：   张三");
    EXPECT_EQ(bar.partText(2), "当前时间：");
    EXPECT_EQ(bar.partText(3), "");
}

TEST_P(ControlContract, ToolBarButtonsKeepTheirIndexWhenHidden) {
    auto& bar = get<ToolBar>("工具条");
    EXPECT_EQ(bar.addButton({.text = "下发任务", .picture = 73}), 0);
    EXPECT_EQ(bar.addButton({.separator = true}), 1);
    EXPECT_EQ(bar.addButton({.text = "退出", .picture = 9, .tooltip = "退出系统"}), 2);
    bar.setButtonVisible(0, false);
    EXPECT_FALSE(bar.buttonVisible(0));
    EXPECT_TRUE(bar.buttonVisible(2));
    EXPECT_EQ(bar.button(2).tooltip, "退出系统");
    EXPECT_EQ(bar.button(2).picture, 9);
    EXPECT_TRUE(bar.button(1).separator);
    bar.addButton({});
    bar.removeButton(3);
    bar.removeButton(0);
    EXPECT_EQ(bar.buttonCount(), 2);
    EXPECT_EQ(bar.button(1).text, "退出");
    bar.setListStyle(true);
    EXPECT_TRUE(bar.listStyle());
    bar.setListStyle(false);
    EXPECT_FALSE(bar.listStyle());
}

TEST_P(ControlContract, ListViewColumnsRowsAndValues) {
    auto& list = get<ListView>("超级列表框_列表");
    EXPECT_EQ(list.addColumn("标题", 120), 0);
    EXPECT_EQ(list.addColumn("发送人", 80), 1);
    EXPECT_EQ(list.columnTitle(1), "发送人");
    EXPECT_EQ(list.columnWidth(0), 120);
    EXPECT_EQ(list.addRow({"任务一", "张三"}), 0);
    EXPECT_EQ(list.addRow({"任务二"}), 1);
    list.setCell(1, 1, "李四");
    list.setItemValue(1, 12);
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.cell(0, 1), "张三");
    EXPECT_EQ(list.cell(1, 1), "李四");
    EXPECT_EQ(list.cell(5, 0), "");
    EXPECT_EQ(list.itemValue(1), 12);
    EXPECT_EQ(list.itemValue(0), 0);
    list.setGridLines(true);
    list.setFullRowSelect(true);
    list.removeAllColumns();
    EXPECT_EQ(list.columnCount(), 0);
    list.removeAllRows();
    EXPECT_EQ(list.rowCount(), 0);
}

TEST_P(ControlContract, ListViewCurrentRowFollowsRemovalsAndIsQuiet) {
    auto& list = get<ListView>("超级列表框_列表");
    int selectionChanges = 0;
    list.onSelectionChanged = [&] { ++selectionChanges; };
    list.addColumn("标题", 100);
    struct Case {
        int current, removed, after;
    };
    for (const Case& c : {Case{2, 0, 1}, Case{1, 1, -1}, Case{0, 2, 0}, Case{-1, 0, -1}}) {
        SCOPED_TRACE(testing::Message() << "current " << c.current << ", removed " << c.removed);
        list.removeAllRows();
        for (const char* t : {"一", "二", "三"})
            list.addRow({t});
        list.setCurrentRow(c.current);
        list.removeRow(c.removed);
        EXPECT_EQ(list.currentRow(), c.after);
    }
    list.setCurrentRow(9);
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_EQ(selectionChanges, 0);
}

TEST_P(ControlContract, CheckStatesNeedCheckBoxes) {
    auto& plain = get<ListView>("超级列表框_列表");
    auto& checked = get<ListView>("超级列表框_勾选");
    for (auto* list : {&plain, &checked}) {
        list->addRow({"一"});
        list->setRowChecked(0, true);
    }
    EXPECT_FALSE(plain.rowChecked(0));
    EXPECT_TRUE(checked.rowChecked(0));
    EXPECT_FALSE(plain.hasCheckBoxes());
    EXPECT_TRUE(checked.hasCheckBoxes());
    EXPECT_EQ(plain.font().family, "宋体");

    auto& plainTree = get<TreeView>("树型框1");
    auto& checkedTree = get<TreeView>("树型框_勾选");
    for (auto* tree : {&plainTree, &checkedTree})
        tree->setNodeChecked(tree->addNode(-1, "部门"), true);
    EXPECT_FALSE(plainTree.nodeChecked(0));
    EXPECT_TRUE(checkedTree.nodeChecked(0));
}

TEST_P(ControlContract, TreeViewNodesInDisplayOrder) {
    auto& tree = get<TreeView>("树型框1");
    auto root = tree.addNode(-1, "任务管理面板");
    auto mine = tree.addNode(root, "我的任务");
    auto docs = tree.addNode(root, "我的文档");
    auto unread = tree.addNode(mine, "未阅读任务", 2);
    auto other = tree.addNode(-1, "其他");
    EXPECT_EQ(tree.addNode(99, "无父"), -1);
    tree.setNodeValue(unread, 7);
    tree.setPictureGroup("PGRP");
    tree.setHasLines(true);
    tree.expandAll();

    EXPECT_EQ(tree.nodeCount(), 5);
    std::vector<std::string> order;
    for (int i = 0; i < tree.nodeCount(); ++i)
        order.push_back(tree.nodeText(tree.nodeAt(i)));
    EXPECT_EQ(order,
              (std::vector<std::string>{"任务管理面板", "我的任务", "未阅读任务", "我的文档", "其他"}));
    EXPECT_EQ(tree.nodeAt(5), -1);
    EXPECT_EQ(tree.parentOf(unread), mine);
    EXPECT_EQ(tree.parentOf(root), -1);
    EXPECT_EQ(tree.childrenOf(root), (std::vector<TreeView::Node>{mine, docs}));
    EXPECT_EQ(tree.childrenOf(-1), (std::vector<TreeView::Node>{root, other}));
    EXPECT_EQ(tree.nodeValue(unread), 7);
    EXPECT_EQ(tree.nodeValue(docs), 0);
}

TEST_P(ControlContract, TreeViewSelectionFiresOnChangesOnly) {
    auto& tree = get<TreeView>("树型框1");
    int changes = 0;
    tree.onSelectionChanged = [&] { ++changes; };
    auto a = tree.addNode(-1, "甲");
    tree.addNode(-1, "乙");
    EXPECT_EQ(tree.selectedNode(), -1);
    tree.selectNode(a);
    tree.selectNode(a);
    EXPECT_EQ(tree.selectedNode(), a);
    EXPECT_EQ(changes, 1);
    tree.selectNode(-1);
    EXPECT_EQ(tree.selectedNode(), -1);
    EXPECT_EQ(changes, 2);
    tree.selectNode(a);
    tree.clear();
    EXPECT_EQ(tree.nodeCount(), 0);
    EXPECT_EQ(tree.selectedNode(), -1);
}

TEST_P(ControlContract, CheckListBoxItems) {
    auto& box = get<CheckListBox>("列表框1");
    EXPECT_EQ(box.addItem("标题"), 0);
    EXPECT_EQ(box.addItem("发送人"), 1);
    box.setChecked(1, true);
    box.setCurrentIndex(1);
    EXPECT_EQ(box.count(), 2);
    EXPECT_EQ(box.itemText(0), "标题");
    EXPECT_FALSE(box.checked(0));
    EXPECT_TRUE(box.checked(1));
    EXPECT_EQ(box.currentIndex(), 1);
    box.clear();
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(box.currentIndex(), -1);
}

TEST_P(ControlContract, ImageButtonsAndGroupBoxesTakeTheirSkin) {
    auto& button = get<ImageButton>("超级按钮_查询");
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    button.setPictures("a", "b", "");
    button.setStateColors(1, 2, 3);
    get<GroupBox>("分组框1").setCaptionColor(rgb(0, 0, 255));
    EXPECT_EQ(button.text(), "查询");
    EXPECT_EQ(clicks, 0);
}

TEST_P(ControlContract, TimersStartAndStop) {
    auto timer = backend().createTimer();
    EXPECT_FALSE(timer->active());
    timer->start(200);
    EXPECT_TRUE(timer->active());
    timer->stop();
    EXPECT_FALSE(timer->active());
}
