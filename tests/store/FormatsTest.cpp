#include "store/Store.h"

#include <gtest/gtest.h>

namespace {

TEST(IdList, MakeAndSplit) {
    EXPECT_EQ(store::makeIdList({"5", "7"}), ",5,7,");
    EXPECT_EQ(store::makeIdList({"0012"}), ",0012,");
    EXPECT_EQ(store::makeIdList({}), "");

    const struct {
        const char* list;
        std::vector<std::string> elements;
    } cases[] = {
        {",5,7,", {"5", "7"}},
        {",0012,", {"0012"}},
        {"", {}},
        {",", {}},
        {"5,,7", {"5", "7"}},
        {"0012,0015,", {"0012", "0015"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store::splitIdList(c.list), c.elements) << c.list;
}

TEST(IdList, ContainsWholeElementsOnly) {
    const struct {
        const char* list;
        const char* element;
        bool held;
    } cases[] = {
        {",112,", "12", false}, {",12,", "12", true}, {",5,7,", "7", true},
        {",5,7,", "5", true},   {",57,", "5", false}, {",5,7,", "5,7", true},
        {",", "", false},       {"", "0001", false},  {",0001,", "001", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store::idListContains(c.list, c.element), c.held) << c.list << " " << c.element;
}

TEST(DateTexts, WrittenWithoutLeadingZeros) {
    EXPECT_EQ(store::dateText(2007, 1, 5), "2007-1-5");
    EXPECT_EQ(store::dateText(2025, 12, 31), "2025-12-31");
    EXPECT_EQ(store::letterTimeText({2007, 1, 5, 9, 5, 7}), "2007-1-5 9:5:7");
    EXPECT_EQ(store::letterTimeText({2009, 3, 7, 0, 0, 0}), "2009-3-7 0:0:0");
    EXPECT_EQ(store::letterTimeText({2025, 11, 30, 23, 59, 58}), "2025-11-30 23:59:58");
}

TEST(DateTexts, ParsesServerAndStoredForms) {
    const struct {
        const char* text;
        std::optional<store::DateTime> parsed;
    } cases[] = {
        {"2007-01-05 09:05:07", store::DateTime{2007, 1, 5, 9, 5, 7}},
        {"2007-1-5 9:5:7", store::DateTime{2007, 1, 5, 9, 5, 7}},
        {"2007-1-22", store::DateTime{2007, 1, 22, 0, 0, 0}},
        {"2024-02-29 23:59:59", store::DateTime{2024, 2, 29, 23, 59, 59}},
        {"2023-02-29 00:00:00", std::nullopt},
        {"2007-13-01 00:00:00", std::nullopt},
        {"2007-01-05 24:00:00", std::nullopt},
        {"2007-01-05 09:05", std::nullopt},
        {"2007-01-05T09:05:07", std::nullopt},
        {"2007-01-05 09:05:07 ", std::nullopt},
        {"2007-001-05", std::nullopt},
        {"-2007-1-5", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = store::parseDateTime(c.text);
        ASSERT_EQ(got.has_value(), c.parsed.has_value()) << c.text;
        if (!got) continue;
        EXPECT_EQ(store::letterTimeText(*got), store::letterTimeText(*c.parsed)) << c.text;
    }
}

TEST(SqlTextEscape, DoublesQuotesAndBackslashes) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"任务", "任务"}, {"it's", "it''s"}, {"C:\\dir", "C:\\\\dir"}, {"\\'", "\\\\''"},
        {"''", "''''"},   {"", ""},          {"50%_x", "50%_x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store::escapeSqlText(c.in), c.out) << c.in;
}

TEST(StoreTexts, StatesAndLoggedStatement) {
    int finals = 0;
    for (const char* s : store::state::all)
        finals += store::isFinalState(s);
    EXPECT_EQ(finals, 3);
    EXPECT_TRUE(store::isFinalState("已完成") && store::isFinalState("已拒绝") &&
                store::isFinalState("被终止"));
    EXPECT_FALSE(store::isFinalState("待审核") || store::isFinalState(""));

    EXPECT_EQ(store::loggedStatement("zg_rwnr,zg_rwsp", "UPDATE zg_rwsp SET 任务状态='被终止' WHERE 编号=3"),
              "zg_rwnr,zg_rwsp|UPDATE zg_rwsp SET 任务状态='被终止' WHERE 编号=3");
}

} // namespace
