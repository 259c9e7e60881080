// The report table 生成报表 builds from a list view, cell by cell, and the preview it opens.
#include "printing/ReportBuilder.h"
#include "PrintFixture.h"
#include "headless/Headless.h"
#include "printing/PreviewHost.h"
#include "printing/PrintState.h"

namespace printing_test {
namespace {

using headless::click;
using report::Block;
namespace border = report::border;

class ReportBuilder : public PrintTest {
  protected:
    printing::ReportParameters params(std::vector<int> columns) {
        printing::ReportParameters p;
        p.listView = list().handle();
        p.printColumns = std::move(columns);
        p.totals = {"零"};
        p.titleFont = {"黑体", "255", "1", "52"};
        p.title = "任务清单";
        return p;
    }
    // Builds the report and expects its preview; the table it built.
    const report::DataSource& build(const printing::ReportParameters& p) {
        if (!printing::state().previewHost) ui.script.onWindow("预览生成窗口");
        ui.script.onWindow("打印预览");
        printing::生成报表(p);
        return printing::state().previewHost->数据源1;
    }
    static std::vector<std::string> row(const report::DataSource& t, int r) {
        std::vector<std::string> texts;
        for (int c = 1; c <= t.columnCount(); ++c)
            texts.push_back(t.text(r, c));
        return texts;
    }
    using Texts = std::vector<std::string>;
};

TEST_F(ReportBuilder, AnEmptyListStillHasItsHeadAndCountRow) {
    fillList({{"任务标题", 240}, {"状态", 60}}, {});
    auto p = params({0});
    p.serialColumn = true;
    p.totals = {"一"};
    const auto& t = build(p);
    ASSERT_EQ(t.rowCount(), 4);
    ASSERT_EQ(t.columnCount(), 2);
    EXPECT_EQ(row(t, 3), (Texts{"序号", "任务标题"}));
    EXPECT_EQ(t.text(4, 1), " 合计共 0 条记录");
    EXPECT_EQ(t.blockAt(4, 2), (Block{4, 1, 1, 2}));
    EXPECT_EQ(t.columnWidth(1), 100);
    EXPECT_EQ(t.columnWidth(2), 600);
    EXPECT_EQ(t.headRows(), 3);
    EXPECT_EQ(t.rowHeight(3), 51);
    EXPECT_EQ(t.rowHeight(4), 51);
    EXPECT_FALSE(t.cell(4, 1).bold);
    EXPECT_TRUE(t.cell(3, 2).bold);
    EXPECT_EQ(t.cell(4, 1).alignment, 5);
    // Title row: font, colour, size, bold, height three times the size.
    EXPECT_EQ(t.text(1, 1), "任务清单");
    EXPECT_EQ(t.blockAt(1, 2), (Block{1, 1, 1, 2}));
    EXPECT_EQ(t.cell(1, 1).fontName, "黑体");
    EXPECT_EQ(t.cell(1, 1).textColor, 255u);
    EXPECT_EQ(t.cell(1, 1).fontSize, 52);
    EXPECT_TRUE(t.cell(1, 1).bold);
    EXPECT_EQ(t.rowHeight(1), 156);
    EXPECT_EQ(t.rowHeight(2), 59);
    EXPECT_NE(printing::state().预览窗口句柄, 0);
}

TEST_F(ReportBuilder, ACheckBoxListPrintsItsCheckedRowsNumberedFromOne) {
    fillList({{"任务标题", 240}, {"状态", 60}}, {{"甲", "未阅读"}, {"乙", "未接受"}, {"丙", "已完成"}}, true);
    auto p = params({1, 0});
    p.serialColumn = true;
    const auto& none = build(p);
    EXPECT_EQ(none.rowCount(), 3);
    list().setRowChecked(0, true);
    list().setRowChecked(2, true);
    ui.script.onWindow("打印预览");
    printing::生成报表(p);
    const auto& t = printing::state().previewHost->数据源1;
    ASSERT_EQ(t.rowCount(), 5);
    EXPECT_EQ(row(t, 3), (Texts{"序号", "状态", "任务标题"}));
    EXPECT_EQ(row(t, 4), (Texts{"1", "未阅读", "甲"}));
    EXPECT_EQ(row(t, 5), (Texts{"2", "已完成", "丙"}));
    EXPECT_EQ(t.cell(4, 1).alignment, 5);
    EXPECT_EQ(t.cell(4, 2).alignment, 4);
}

TEST_F(ReportBuilder, OneColumnWithoutSerialOrFormulasIsAOneColumnTable) {
    fillList({{"任务标题", 240}, {"状态", 60}}, {{"甲", "未阅读"}});
    const auto& t = build(params({0}));
    ASSERT_EQ(t.columnCount(), 1);
    EXPECT_EQ(row(t, 4), (Texts{"甲"}));
    EXPECT_EQ(t.columnWidth(1), 600);
}

TEST_F(ReportBuilder, StatisticsSumEveryColumnOfTheTitleAndCountTextsAsZero) {
    fillList({{"金额", 80}, {"名称", 80}, {"金额", 80}},
             {{"12", "a", "1,000"}, {"x", "b", "2.5"}, {"3.5", "c", ""}});
    auto p = params({0, 1, 2});
    p.totals = {"二", "金额"};
    p.statisticsThousands = true;
    const auto& t = build(p);
    ASSERT_EQ(t.rowCount(), 7);
    // Column 1 is summed itself: its sum takes the place of the label.
    EXPECT_EQ(row(t, 7), (Texts{"15.50", "-----", "1,002.50"}));

    p.serialColumn = true;
    p.statisticsDecimals = -1;
    ui.script.onWindow("打印预览");
    printing::生成报表(p);
    const auto& s = printing::state().previewHost->数据源1;
    EXPECT_EQ(row(s, 7), (Texts{"统计", "20", "-----", "1,000"}));
    EXPECT_EQ(s.cell(7, 2).alignment, 5);
    EXPECT_FALSE(s.cell(7, 2).bold);
    EXPECT_EQ(s.rowHeight(7), s.rowHeight(3));
}

TEST_F(ReportBuilder, FormulaColumnsFollowThePrintedColumns) {
    fillList({{"单价", 60}, {"Qty", 60}, {"备注", 60}}, {{"2.5", "4", "x"}, {"1", "-2", "y"}});
    auto p = params({0, 1});
    p.serialColumn = true;
    p.formulas = {"积",   "[单价]*[qty]",        "常数", "2*3",      "未打印", "[备注]+1",
                  "两次", "[单价]+[单价]*[QTY]", "序",   "[序号]*10"};
    const auto& t = build(p);
    ASSERT_EQ(t.columnCount(), 8);
    EXPECT_EQ(row(t, 3), (Texts{"序号", "单价", "Qty", "积", "常数", "未打印", "两次", "序"}));
    EXPECT_EQ(row(t, 4), (Texts{"1", "2.5", "4", "10.00", "6.00", "0.00", "12.50", "10.00"}));
    EXPECT_EQ(row(t, 5), (Texts{"2", "1", "-2", "-2.00", "6.00", "0.00", "-1.00", "20.00"}));
    EXPECT_EQ(t.cell(5, 4).alignment, 5);
    EXPECT_EQ(t.columnWidth(4), 312);
}

TEST_F(ReportBuilder, NumbersShrinkToFitAndLongTextsWrapOrEndInAnEllipsis) {
    fillList({{"任务标题", 40}, {"金额", 20}}, {{"华东区域渠道整理与客户回访", "31,769.00"}, {"甲", "x"}});
    auto p = params({0, 1});
    p.totals = {"二", "金额"};
    const auto& t = build(p);
    using report::Overflow;
    EXPECT_EQ(t.cell(1, 1).overflow, Overflow::Shrink); // the title
    EXPECT_EQ(t.cell(4, 2).overflow, Overflow::Shrink);
    EXPECT_EQ(t.cell(6, 2).overflow, Overflow::Shrink); // the sum
    EXPECT_EQ(t.cell(4, 1).overflow, Overflow::Wrap);
    EXPECT_EQ(t.cell(5, 2).overflow, Overflow::Wrap);
    EXPECT_GT(t.rowHeight(4), t.rowHeight(5)); // the long title's row grew
    EXPECT_EQ(t.rowHeight(5), 45);

    p.wrapText = false;
    const auto& cut = build(p);
    EXPECT_EQ(cut.cell(4, 1).overflow, Overflow::Ellipsis);
    EXPECT_EQ(cut.rowHeight(4), 45);
}

TEST_F(ReportBuilder, HeaderLinesSpreadOverTheWidthAndAreCutAtCapacity) {
    fillList({{"任务标题", 68}}, {{"甲"}}); // 170 units: room for 10 bytes
    struct Case {
        std::vector<std::string> parts;
        const char* line;
        bool tooLong;
    } cases[] = {
        {{"ab", "cd"}, "ab      cd", false},
        {{"a", "b", "c"}, "a   b   c", false},
        {{"abc"}, "abc", false},
        {{"一二三", "四五"}, "一二三四五", true},
        {{"一二三", "四五六"}, "一二三四五", true},
        {{"abcdefghi", "j"}, "abcdefghij", true},
    };
    for (const Case& c : cases) {
        auto p = params({0});
        p.headerParts = c.parts;
        if (c.tooLong) ui.script.answerNext(forms::IDOK, "页眉长度超过了列宽，页眉将会打印不完全！");
        const auto& t = build(p);
        EXPECT_EQ(t.text(2, 1), c.line);
        EXPECT_EQ(t.cell(2, 1).alignment, 7);
        EXPECT_EQ(t.cell(2, 1).fontSize, 30);
    }
    EXPECT_EQ(ui.script.messageBoxes().size(), 3u);
}

TEST_F(ReportBuilder, FooterRowsEndEveryPageOfFixedLength) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 1; i <= 25; ++i)
        rows.push_back({"任务" + std::to_string(i)});
    fillList({{"任务标题", 240}}, rows);
    auto p = params({0});
    p.rowsPerPage = 10;
    p.footerParts = {"制表人", "审核人"};
    const auto& t = build(p);
    ASSERT_EQ(t.rowCount(), 31);
    const std::string footer = t.text(14, 1);
    EXPECT_TRUE(footer.starts_with("制表人") && footer.ends_with("审核人")) << footer;
    for (int r : {14, 25, 31}) {
        EXPECT_EQ(t.text(r, 1), footer) << r;
        EXPECT_EQ(t.cell(r, 1).alignment, 1);
        EXPECT_FALSE(t.edge(r, 1, border::Left));
        EXPECT_FALSE(t.edge(r, 1, border::Bottom));
        EXPECT_TRUE(t.edge(r, 1, border::Top));
    }
    EXPECT_EQ(t.text(13, 1), "任务10");
    EXPECT_EQ(t.text(15, 1), "任务11");
    EXPECT_EQ(t.text(24, 1), "任务20");
    EXPECT_EQ(t.text(30, 1), "任务25");
    EXPECT_EQ(t.pageSetup().rowsPerPage, 11);
    const auto pages = report::Table(t).pages();
    ASSERT_EQ(pages.size(), 3u);
    for (const auto& page : pages)
        EXPECT_EQ(t.text(page.back(), 1), footer);

    // No footer parts: no footer rows, whatever the rows per page.
    p.footerParts.clear();
    ui.script.onWindow("打印预览");
    printing::生成报表(p);
    EXPECT_EQ(printing::state().previewHost->数据源1.rowCount(), 28);
}

TEST_F(ReportBuilder, AutomaticPagesGetAFooterRowWhereThePaperEnds) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 1; i <= 80; ++i)
        rows.push_back({std::to_string(i)});
    fillList({{"序", 60}}, rows);
    auto p = params({0});
    p.footerParts = {"页脚"};
    p.orientation = 1; // A4 landscape: 2100 high
    // 2100 - 180 - 180 leaves 1740; the head takes 156 + 59 + 51 and a footer 59: 31 rows of 45.
    const auto& t = build(p);
    ASSERT_EQ(t.rowCount(), 83 + 3);
    for (int r : {35, 67, 86})
        EXPECT_EQ(t.text(r, 1), "页脚") << r;
    EXPECT_EQ(t.text(34, 1), "31");
    EXPECT_EQ(t.pageSetup().rowsPerPage, 0);
    const auto pages = report::Table(t).pages();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].back(), 35);
    EXPECT_EQ(pages[1].back(), 67);

    // Rows too tall for a page get a page of their own, each closed by its footer.
    p.bodyFontSize = 2000;
    ui.script.onWindow("打印预览");
    printing::生成报表(p);
    const auto& tall = printing::state().previewHost->数据源1;
    EXPECT_EQ(tall.rowCount(), 3 + 2 * 80);
    EXPECT_EQ(tall.text(tall.rowCount(), 1), "页脚");
}

TEST_F(ReportBuilder, LinesAndColoursByStyleAndScheme) {
    fillList({{"甲", 60}, {"乙", 60}, {"丙", 60}}, {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}});
    auto p = params({0, 1, 2});
    p.lineStyle = 2;
    p.totals = {"一"};
    p.colours = {2, 0x111111, 0x222222, 0x333333};
    const auto& t = build(p);
    EXPECT_TRUE(t.edge(3, 1, border::Left));
    EXPECT_FALSE(t.edge(3, 1, border::Right));
    EXPECT_TRUE(t.edge(3, 1, border::Bottom)); // the rule under the column titles
    EXPECT_FALSE(t.edge(4, 1, border::Bottom));
    EXPECT_FALSE(t.edge(4, 1, border::Right));
    EXPECT_TRUE(t.edge(7, 3, border::Bottom));
    EXPECT_EQ(t.cell(3, 2).fill, 0x111111u);
    EXPECT_EQ(t.cell(4, 2).fill, 0x222222u);
    EXPECT_EQ(t.cell(5, 2).fill, 0x333333u);
    EXPECT_EQ(t.cell(6, 2).fill, 0x222222u);
    EXPECT_EQ(t.cell(7, 1).fill, 0x111111u);
    EXPECT_FALSE(t.cell(1, 1).fill);

    p.lineStyle = 4;
    p.colours = {3, 0x111111, 0x222222, 0x333333};
    ui.script.onWindow("打印预览");
    printing::生成报表(p);
    const auto& c = printing::state().previewHost->数据源1;
    EXPECT_TRUE(c.edge(4, 1, border::Right));
    EXPECT_FALSE(c.edge(4, 1, border::Bottom));
    EXPECT_EQ(c.cell(4, 1).fill, 0x222222u);
    EXPECT_EQ(c.cell(4, 2).fill, 0x333333u);
    EXPECT_EQ(c.cell(6, 3).fill, 0x222222u);
}

TEST_F(ReportBuilder, TheRemarkTakesThreeRowsBelowEverything) {
    fillList({{"甲", 60}, {"乙", 60}}, {{"1", "2"}});
    auto p = params({0, 1});
    p.remark = "备注文字";
    p.footerParts = {"页脚"};
    const auto& t = build(p);
    ASSERT_EQ(t.rowCount(), 4 + 1 + 3);
    EXPECT_EQ(t.text(5, 1), "页脚");
    EXPECT_EQ(t.text(7, 1), "备注文字");
    EXPECT_EQ(t.blockAt(8, 1), (Block{7, 1, 2, 1}));
    EXPECT_EQ(t.cell(7, 1).alignment, 1);
    EXPECT_EQ(t.rowHeight(8), 150);
}

TEST_F(ReportBuilder, ATableAsWideAsThePageNeedsNoQuestionAndIsCentredExactly) {
    fillList({{"任务标题", 760}}, {{"甲"}}); // 1900 units: A4 portrait less two margins of 100
    auto p = params({0});
    p.orientation = 0;
    p.pageNumberPosition = 5;
    p.rowsPerPage = 20;
    const auto& t = build(p);
    EXPECT_EQ(t.pageSetup().leftMargin, 180);
    EXPECT_EQ(t.pageSetup().topMargin, 180);
    EXPECT_EQ(t.pageSetup().bottomMargin, 180);
    EXPECT_EQ(t.pageSetup().rowsPerPage, 20); // no footer row to add to the count
    EXPECT_EQ(t.pageSetup().pageNumberPosition, 5);
    EXPECT_EQ(t.pageSetup().scale, 100);
    p.centre = true;
    ui.script.onWindow("打印预览");
    printing::生成报表(p);
    EXPECT_EQ(printing::state().previewHost->数据源1.pageSetup().leftMargin, 100);
    EXPECT_TRUE(ui.script.messageBoxes().empty());
}

TEST_F(ReportBuilder, AWiderTableIsScaledAfterOk) {
    fillList({{"任务标题", 761}}, {{"甲"}});
    auto p = params({0});
    p.orientation = 0;
    p.rowsPerPage = 20;
    p.pageNumberPosition = 5;
    ui.script.answerNext(forms::IDOK, "列宽超过了设定纸张的宽度");
    const auto& t = build(p);
    EXPECT_EQ(t.pageSetup().scale, -1);
    // Margins, numbering and rows per page as on any other path.
    EXPECT_EQ(t.pageSetup().leftMargin, 180);
    EXPECT_EQ(t.pageSetup().rowsPerPage, 20);
    EXPECT_EQ(t.pageSetup().pageNumberPosition, 5);
    const auto& box = ui.script.messageBoxes().back();
    EXPECT_EQ(box.title, "询问");
    EXPECT_EQ(box.buttons, forms::Buttons::OkCancel);
    EXPECT_EQ(box.icon, forms::Icon::Question);
}

TEST_F(ReportBuilder, CancelAtTheWidthQuestionBringsTheSettingsBack) {
    fillList({{"任务标题", 800}}, {{"甲"}});
    forms::Window& w = openSettings();
    headless::type(w, "标题", "宽表");
    click(w, "纸张方向0");
    headless::choosePage(w, "选择夹1", 1);
    headless::checkItem(w, "显示列表框", 0, true);
    ui.script.onWindow("预览生成窗口");
    ui.script.answerNext(forms::IDCANCEL, "列宽超过了设定纸张的宽度");
    click(w, "打印预览");
    EXPECT_TRUE(headless::shownToUser(w));
    EXPECT_EQ(w.get<forms::TabControl>("选择夹1").currentPage(), 0);
    EXPECT_EQ(w.get<forms::Edit>("标题").text(), "宽表");
    EXPECT_TRUE(w.get<forms::CheckListBox>("显示列表框").checked(0));
    EXPECT_FALSE(headless::shownToUser(printing::state().previewHost->window()));
    EXPECT_EQ(printing::state().预览窗口句柄, 0);

    ui.script.answerNext(forms::IDOK, "列宽超过了设定纸张的宽度");
    ui.script.onWindow("打印预览");
    click(w, "打印预览");
    EXPECT_TRUE(w.destroyed());
}

TEST_F(ReportBuilder, AListThatIsGoneIsRefusedAndTheSettingsComeBack) {
    fillList({{"任务标题", 240}}, {{"甲"}});
    forms::Window& w = openSettings();
    headless::choosePage(w, "选择夹1", 1);
    headless::checkItem(w, "显示列表框", 0, true);
    dropList();
    ui.script.answerNext(forms::IDOK, "非报表型列表框，不能预览");
    click(w, "打印预览");
    EXPECT_TRUE(headless::shownToUser(w));
    EXPECT_FALSE(printing::state().previewHost);
}

TEST_F(ReportBuilder, TheWatcherReleasesTheHostOnceThePreviewIsClosed) {
    fillList({{"任务标题", 240}}, {{"甲"}});
    build(params({0}));
    auto& ui_ = ui.backend();
    ui_.advance(200);
    ui_.advance(200);
    ASSERT_TRUE(printing::state().previewHost);
    auto* preview =
        dynamic_cast<forms::Window*>(forms::backend().findByHandle(printing::state().预览窗口句柄));
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->text(), "打印预览");
    click(*preview, "关闭");
    ui_.advance(200);
    EXPECT_EQ(printing::state().预览窗口句柄, 0);
    ui_.advance(200);
    EXPECT_FALSE(printing::state().previewHost);
    EXPECT_FALSE(printing::state().时钟1->active());
}

// The clock moves on while each message box is up, as timers fire in a message box's loop.
class ClockDuringMessageBoxes : public forms::Observer {
  public:
    explicit ClockDuringMessageBoxes(headless::ScriptedObserver& script) : script_(script) {}
    void windowShown(forms::Window& w, bool modal) override { script_.windowShown(w, modal); }
    std::optional<int> messageBox(const forms::MessageBoxInfo& box) override {
        headless::installedBackend().advance(400);
        return script_.messageBox(box);
    }
    std::optional<std::string> dialog(std::string_view name, std::string_view detail) override {
        return script_.dialog(name, detail);
    }

  private:
    headless::ScriptedObserver& script_;
};

TEST_F(ReportBuilder, TheWatcherLeavesTheHostAloneWhileAReportIsBuilt) {
    fillList({{"任务标题", 68}}, {{"甲"}});
    build(params({0}));
    auto* first = dynamic_cast<forms::Window*>(forms::backend().findByHandle(printing::state().预览窗口句柄));
    ASSERT_TRUE(first);
    click(*first, "关闭");
    ui.backend().advance(200); // the watcher has seen the preview go

    ClockDuringMessageBoxes clock(ui.script);
    forms::backend().setObserver(&clock);
    auto p = params({0});
    p.headerParts = {"一二三四五六"};
    ui.script.answerNext(forms::IDOK, "页眉长度超过了列宽");
    const auto& t = build(p);
    forms::backend().setObserver(&ui.script);
    ASSERT_TRUE(printing::state().previewHost);
    EXPECT_EQ(t.text(2, 1), "一二三四五");
    EXPECT_NE(printing::state().预览窗口句柄, 0);
    ui.backend().advance(400);
    EXPECT_TRUE(printing::state().previewHost);
}

} // namespace
} // namespace printing_test
