#include "ReportFixture.h"
#include "printing/components/Report.h"

#include <gtest/gtest.h>

namespace {

using report::Block;
namespace border = report::border;

report::DataSource table(int rows, int columns, int height = 59, int width = 312) {
    report::DataSource t;
    EXPECT_TRUE(t.load("report 1\nrows " + std::to_string(rows) + " " + std::to_string(height) +
                       "\ncolumns " + std::to_string(columns) + " " + std::to_string(width) +
                       "\nfont 宋体 30\n"));
    return t;
}

TEST(ReportTable, LoadsOnlyItsOwnFormat) {
    report::DataSource t = table(3, 2);
    EXPECT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.columnCount(), 2);
    EXPECT_EQ(t.rowHeight(2), 59);
    EXPECT_EQ(t.columnWidth(2), 312);
    EXPECT_EQ(t.cell(3, 2).fontName, "宋体");
    for (const char* bad :
         {"", "report 2\nrows 1 1\ncolumns 1 1\n", "report 1\nrows 1 1\n",
          "report 1\nrows -1 5\ncolumns 1 1\n", "report 1\nrows 1 1\ncolumns 1 1\ncolour red\n",
          "report 1\nrows 1 1 1\ncolumns 1 1\n"})
        EXPECT_FALSE(t.load(bad)) << bad;
    EXPECT_EQ(t.rowCount(), 3); // a failed load changes nothing
}

TEST(ReportTable, InsertedRowsAndColumnsAreBlankAndMoveWhatFollows) {
    report::DataSource t = table(3, 2);
    t.setText(1, 1, "a");
    t.setText(1, 2, "b");
    t.setFontSize({1, 1, 1, 2}, 50);
    t.merge({1, 1, 1, 2});
    t.insertColumns(2, 2);
    EXPECT_EQ(t.columnCount(), 4);
    EXPECT_EQ(t.text(1, 4), "b");
    EXPECT_EQ(t.text(1, 2), "");
    EXPECT_EQ(t.fontSize(1, 2), 30);
    EXPECT_EQ(t.blockAt(1, 3), (Block{1, 1, 1, 4})); // the merge grows with the columns inside it
    t.deleteColumns(4, 1);
    EXPECT_EQ(t.blockAt(1, 2), (Block{1, 1, 1, 3}));
    t.insertRow(1);
    EXPECT_EQ(t.text(2, 1), "a");
    EXPECT_EQ(t.blockAt(2, 1), (Block{2, 1, 1, 3}));
    t.insertRow(5); // one past the end appends
    t.insertRow(9); // further is ignored
    EXPECT_EQ(t.rowCount(), 5);
    t.deleteColumns(1, 3);
    EXPECT_EQ(t.columnCount(), 0);
    EXPECT_EQ(t.blockAt(2, 1), (Block{2, 1, 1, 1}));
}

TEST(ReportTable, BlocksPastTheTableAreClipped) {
    report::DataSource t = table(5, 3);
    t.merge({4, 1, 3, 2}); // two rows left below row 4
    EXPECT_EQ(t.blockAt(5, 2), (Block{4, 1, 2, 2}));
    t.merge({5, 3, 1, 0});
    EXPECT_EQ(t.blockAt(5, 3), (Block{5, 3, 1, 1}));
    t.setFillColor({5, 2, 10, 10}, 0x123456);
    EXPECT_EQ(t.cell(5, 3).fill, 0x123456u);
    EXPECT_FALSE(t.cell(4, 3).fill);
    t.setText(9, 9, "x");
    EXPECT_EQ(t.text(9, 9), "");
    t.setRowHeight(4, 100, 45);
    EXPECT_EQ(t.rowHeight(5), 45);
    EXPECT_EQ(t.rowHeight(6), 0);
}

TEST(ReportTable, LinesAreSharedByNeighboursAndRemovedFromBoth) {
    report::DataSource t = table(4, 3);
    t.addBorders({2, 1, 3, 3}, border::All);
    EXPECT_TRUE(t.edge(3, 2, border::Top));
    EXPECT_TRUE(t.edge(2, 2, border::Bottom));
    EXPECT_TRUE(t.edge(1, 2, border::Bottom)); // the block's top edge, seen from above
    EXPECT_FALSE(t.edge(1, 2, border::Top));
    t.removeBorders({3, 1, 1, 3}, border::Left | border::Right | border::Bottom); // a footer row
    EXPECT_FALSE(t.edge(3, 1, border::Left));
    EXPECT_FALSE(t.edge(3, 3, border::Right));
    EXPECT_FALSE(t.edge(3, 2, border::Bottom));
    EXPECT_FALSE(t.edge(4, 2, border::Top));
    EXPECT_TRUE(t.edge(3, 2, border::Top));
    EXPECT_TRUE(t.edge(3, 1, border::Right)); // inner lines stay
    t.removeBorders({2, 1, 3, 3}, border::InnerVertical);
    EXPECT_FALSE(t.edge(2, 1, border::Right));
    EXPECT_TRUE(t.edge(2, 1, border::Left));
}

TEST(ReportTable, PagesByRowCountOrHeightRepeatTheHead) {
    report::DataSource t = table(3 + 25, 2, 100);
    t.setHeadRows(3);
    report::Table pages(t);
    report::PageSetup setup = t.pageSetup();
    setup.rowsPerPage = 11;
    t.setPageSetup(setup);
    auto p = pages.pages();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].front(), 4);
    EXPECT_EQ(p[0].size(), 11u);
    EXPECT_EQ(p[2], (std::vector<int>{26, 27, 28}));

    // By height: A4 portrait is 2970 high; margins 100 + 100 and a head of 3 × 100 leave 2470, 24 rows.
    setup.rowsPerPage = 0;
    t.setPageSetup(setup);
    p = pages.pages();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].size(), 24u);
    EXPECT_EQ(p[1], (std::vector<int>{28}));

    setup.orientation = 1; // landscape: 2100 high, 1600 for rows
    t.setPageSetup(setup);
    EXPECT_EQ(pages.pages()[0].size(), 16u);
    EXPECT_EQ(pages.pageWidth(), 2970);
    EXPECT_EQ(pages.usablePageWidth(), 2770);

    // A row taller than a page still gets one.
    t.setRowHeight(5, 1, 5000);
    p = pages.pages();
    EXPECT_EQ(p[0], (std::vector<int>{4}));
    EXPECT_EQ(p[1], (std::vector<int>{5}));
}

TEST(ReportTable, ScaleMinusOneShrinksTheTableToTheUsableWidth) {
    report::DataSource t = table(3, 2, 59, 2000);
    report::Table pages(t);
    EXPECT_DOUBLE_EQ(pages.drawScale(), 1.0);
    report::PageSetup setup = t.pageSetup();
    setup.scale = -1;
    t.setPageSetup(setup);
    EXPECT_DOUBLE_EQ(pages.drawScale(), 1900.0 / 4000.0);
    EXPECT_EQ(report::paperSize(-1), report::paperSize(2));
    EXPECT_EQ(report::paperSize(8), (std::pair{970, 1510}));
}

TEST(ReportTable, TextsWiderThanTheirCellStayInsideIt) {
    struct Case {
        report::Overflow overflow;
        const char* text;
    } cases[] = {
        {report::Overflow::Shrink, "31,769.00"},
        {report::Overflow::Ellipsis, "华东区域渠道整理"},
        {report::Overflow::Wrap, "华东区域渠道整理"},
        {report::Overflow::Wrap, "O'Brien's quotation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        report::DataSource t = table(1, 1, 59, 150);
        t.setText(1, 1, c.text);
        t.setFontSize({1, 1, 1, 1}, 60);
        t.setAlignment({1, 1, 1, 1}, 5);
        t.setOverflow({1, 1, 1, 1}, c.overflow);
        report::growRowsToText(t, {1, 1, 1, 1});
        if (c.overflow == report::Overflow::Wrap)
            EXPECT_GT(t.rowHeight(1), 120); // two lines or more
        else
            EXPECT_EQ(t.rowHeight(1), 59);
        // Half a pixel a unit: the cell spans x 50 … 125 and y 50 … 50 + height / 2; its text keeps a
        // padding of 4 pixels from the sides.
        const report_test::Picture page = report_test::decodePng(report::Table(t).pagePng(1, 127));
        ASSERT_GT(page.width, 0);
        const int top = 51, bottom = 50 + t.rowHeight(1) / 2 - 1;
        EXPECT_TRUE(page.inkIn(52, 123, top, bottom));
        EXPECT_FALSE(page.inkIn(50, 53, top, bottom) || page.inkIn(122, 125, top, bottom));
    }
}

} // namespace
