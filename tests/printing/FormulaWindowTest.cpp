// Formula columns through their windows 公式设置 and 修改公式设置 and the pop-up menu.
#include "PrintFixture.h"
#include "printing/PrintState.h"

namespace printing_test {
namespace {

using headless::click;
using headless::type;

class FormulaWindows : public PrintTest {
  protected:
    FormulaWindows() {
        fillList({{"单价", 60}, {"数量", 60}, {"备注", 60}}, {{"2", "3", "x"}});
        forms::Window& w = openSettings();
        headless::choosePage(w, "选择夹1", 1);
        headless::checkItem(w, "显示列表框", 0, true);
        headless::checkItem(w, "显示列表框", 1, true);
    }

    // 添加 with this name and formula; `answer` is the message the window shows, if any, after which it
    // is cancelled.
    void add(const std::string& name, const std::string& formula, const char* refusal = nullptr) {
        ui.script.onWindow("公式设置", [=](forms::Window& f) {
            type(f, "新列名编辑框", name);
            type(f, "公式编辑框", formula);
            click(f, "确定");
            if (refusal) click(f, "取消");
        });
        if (refusal) ui.script.answerNext(forms::IDOK, refusal);
        click(settings(), "添加");
    }
    void modify(int row, const std::string& name, const std::string& formula, const char* refusal = nullptr) {
        ui.script.answerDialog(std::string(headless::popupMenu), "修改");
        ui.script.onWindow("修改公式设置", [=](forms::Window& f) {
            type(f, "新列名编辑框", name);
            type(f, "公式编辑框", formula);
            click(f, "确定");
            if (refusal) click(f, "取消");
        });
        if (refusal) ui.script.answerNext(forms::IDOK, refusal);
        headless::rightClick(settings(), "自定义列表框", row);
    }
    std::vector<std::string> rows() {
        std::vector<std::string> texts;
        auto& list = settings().get<forms::ListView>("自定义列表框");
        for (int r = 0; r < list.rowCount(); ++r)
            texts.push_back(list.cell(r, 0) + "=" + list.cell(r, 1));
        return texts;
    }
    const std::vector<std::string>& formulas() { return printing::state().公式列表; }
};

TEST_F(FormulaWindows, AddingChecksTextsFormulaAndNames) {
    add("", "2*3", "自定义列标题或者公式填写错误！");
    add("常数", "", "自定义列标题或者公式填写错误！");
    add("常数", "2*", "公式设置有误！");
    add("常数", "]单价[*2", "公式设置有误！");
    add("常数", "[单价", "公式设置有误！");
    add("单价", "2*3", "存在同名列！");
    add("备注", "2*3", "存在同名列！"); // a list column not ticked for printing still counts
    add("常数", "2*3");
    add("常数", "[单价]*4", "存在同名列！");
    add("金额", "[单价]*[数量]");
    EXPECT_EQ(rows(), (std::vector<std::string>{"常数=2*3", "金额=[单价]*[数量]"}));
    EXPECT_EQ(formulas(), (std::vector<std::string>{"常数", "2*3", "金额", "[单价]*[数量]"}));
    const auto& boxes = ui.script.messageBoxes();
    EXPECT_EQ(boxes[0].icon, forms::Icon::Error);
    EXPECT_EQ(boxes[0].title, "提示");
    EXPECT_EQ(boxes[2].icon, forms::Icon::Information);
    EXPECT_EQ(boxes[5].title, "错误");
}

TEST_F(FormulaWindows, ChoosingAColumnAppendsItsReference) {
    ui.script.onWindow("公式设置", [](forms::Window& f) {
        auto& columns = f.get<forms::ComboBox>("列内容");
        ASSERT_EQ(columns.count(), 2);
        EXPECT_EQ(columns.itemText(1), "数量");
        type(f, "新列名编辑框", "金额");
        auto& formula = f.get<forms::Edit>("公式编辑框");
        headless::chooseComboItem(f, "列内容", "单价");
        EXPECT_EQ(formula.caret(), 4); // after "[单价]"
        type(f, "公式编辑框", formula.text() + "*");
        headless::chooseComboItem(f, "列内容", "数量");
        EXPECT_EQ(formula.caret(), 9);
        click(f, "确定");
    });
    click(settings(), "添加");
    EXPECT_EQ(rows(), (std::vector<std::string>{"金额=[单价]*[数量]"}));
}

TEST_F(FormulaWindows, ModifyingReplacesThePairAndRefreshesTheStatistics) {
    add("常数", "2*3");
    add("金额", "[单价]*[数量]");
    headless::selectRow(settings(), "自定义列表框", 1);
    modify(1, "金额", "[单价]*[数量]*2"); // its own name passes
    modify(1, "常数", "1", "存在同名列！");
    modify(1, "数量", "1", "存在同名列！");
    modify(1, "总价", "", "自定义列标题或者公式填写错误！");
    modify(1, "总价", "[单价]/0", "公式设置有误！");
    modify(1, "总价", "[单价]*[数量]*3");
    EXPECT_EQ(rows(), (std::vector<std::string>{"常数=2*3", "总价=[单价]*[数量]*3"}));
    EXPECT_EQ(formulas(), (std::vector<std::string>{"常数", "2*3", "总价", "[单价]*[数量]*3"}));
    EXPECT_EQ(printing::state().原列名, "金额"); // the name when the window opened
    auto& statistics = settings().get<forms::CheckListBox>("统计列表框");
    ASSERT_EQ(statistics.count(), 4);
    EXPECT_EQ(statistics.itemText(3), "总价");
}

TEST_F(FormulaWindows, ModifyWithoutASelectionOpensNothing) {
    add("常数", "2*3");
    settings().get<forms::ListView>("自定义列表框").setCurrentRow(-1);
    ui.script.answerDialog(std::string(headless::popupMenu), "修改");
    headless::rightClick(settings(), "自定义列表框");
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(FormulaWindows, DeletingRemovesTheColumnFromEveryList) {
    add("常数", "2*3");
    add("金额", "[单价]*[数量]");
    add("总价", "[金额]+1");
    headless::choosePage(settings(), "选择夹1", 2);
    headless::click(settings(), "打统计");
    headless::checkItem(settings(), "统计列表框", 3, true); // 金额
    headless::checkItem(settings(), "统计列表框", 4, true); // 总价
    headless::choosePage(settings(), "选择夹1", 1);

    ui.script.answerDialog(std::string(headless::popupMenu), "删除");
    headless::rightClick(settings(), "自定义列表框", 1);
    EXPECT_EQ(rows(), (std::vector<std::string>{"常数=2*3", "总价=[金额]+1"}));
    EXPECT_EQ(formulas(), (std::vector<std::string>{"常数", "2*3", "总价", "[金额]+1"}));
    auto& statistics = settings().get<forms::CheckListBox>("统计列表框");
    ASSERT_EQ(statistics.count(), 4);
    EXPECT_EQ(statistics.itemText(3), "总价");
    EXPECT_TRUE(statistics.checked(3));
    EXPECT_FALSE(statistics.checked(2));

    settings().get<forms::ListView>("自定义列表框").setCurrentRow(-1);
    ui.script.answerDialog(std::string(headless::popupMenu), "删除");
    ui.script.answerNext(forms::IDOK, "没有选择任何要删除的列名！");
    headless::rightClick(settings(), "自定义列表框");
    EXPECT_EQ(rows().size(), 2u);
}

} // namespace
} // namespace printing_test
