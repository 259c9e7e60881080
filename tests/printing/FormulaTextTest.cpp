#include "printing/FormulaColumns.h"
#include "printing/Numbers.h"

#include <gtest/gtest.h>

namespace {

TEST(Formula, ReferencesAreReplacedByFiveAndUnpairedBracketsRefused) {
    struct Case {
        const char* formula;
        std::optional<std::string> test;
    } cases[] = {
        {"2*3", "2*3"},
        {"[单价]*[数量]", " 5* 5"},
        {"[单价]*[单价]+[数量]", " 5* 5+ 5"},
        {"[Price]*[PRICE]", " 5* 5"}, // letters without case
        {"[第一列]*12(52+13)/(14-3)-[第三列]", " 5*12(52+13)/(14-3)- 5"},
        {"[[a]]", " 5]"},
        {"]a[", std::nullopt},
        {"[a", std::nullopt},
        {"[a]][b]", std::nullopt}, // after [a] goes, "]" comes before the next "["
    };
    for (const auto& c : cases)
        EXPECT_EQ(printing::替换列引用(c.formula), c.test) << c.formula;

    EXPECT_TRUE(printing::passesFormulaTest("[单价]*[数量]"));
    EXPECT_TRUE(printing::passesFormulaTest("2*3"));
    EXPECT_FALSE(printing::passesFormulaTest("[单价]*"));
    EXPECT_FALSE(printing::passesFormulaTest("[单价]/0"));
    EXPECT_FALSE(printing::passesFormulaTest("]单价["));
}

TEST(Formula, RowValuesReplaceTitlesOfTheColumnsBeforeTheFormulas) {
    report::DataSource t;
    ASSERT_TRUE(t.load("report 1\nrows 4 59\ncolumns 3 312\n"));
    const char* titles[] = {"序号", "单价", "Qty"};
    const char* row[] = {"1", "2.5", "-4"};
    for (int c = 1; c <= 3; ++c) {
        t.setText(3, c, titles[c - 1]);
        t.setText(4, c, row[c - 1]);
    }
    EXPECT_EQ(printing::代入列值(t, "[单价]*[qty]+[QTY]-[序号]", 3, 4), "2.5*-4+-4-1");
    // Column 3 is not before the formula columns here: its reference stays, and the cell counts 0.
    EXPECT_EQ(printing::代入列值(t, "[单价]*[Qty]", 2, 4), "2.5*[Qty]");
    EXPECT_EQ(printing::formulaCell(t, "[单价]*[Qty]", 2, 4, 2, false), "0.00");
    EXPECT_EQ(printing::formulaCell(t, "[单价]*[Qty]*-1000", 3, 4, 1, true), "10,000.0");
}

TEST(Numbers, CellTextsAsNumbers) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"12", 12},          {" -3.5 ", -3.5}, {"+2", 2},     {".5", 0.5}, {"5.", 5},
        {"1,234.5", 1234.5}, {"12,34", 0},     {"1,2345", 0}, {"abc", 0},  {"", 0},
        {"12abc", 0},        {"2.7", 2.7},     {"-", 0},      {"1e3", 0},  {"--1", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(printing::toNumber(c.text), c.value) << c.text;
}

TEST(Numbers, FormattedWithDecimalsAndGrouping) {
    struct Case {
        double value;
        int decimals;
        bool thousands;
        const char* text;
    } cases[] = {
        {1234567.891, 2, true, "1,234,567.89"},
        {1234567.891, 2, false, "1234567.89"},
        {0.1 + 0.2, 2, false, "0.30"},
        {2.5, 0, false, "3"},
        {1234.5, 3, false, "1234.500"},
        {1234.5, -1, false, "1230"},
        {1250, -2, true, "1,300"},
        {-1234567, -3, true, "-1,235,000"},
        {-0.001, 2, false, "0.00"},
        {999, 0, true, "999"},
        {-123456, 0, true, "-123,456"},
        {6, 2, false, "6.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printing::formatNumber(c.value, c.decimals, c.thousands), c.text) << c.value;
}

} // namespace
