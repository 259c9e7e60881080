#include "Scenario.h"

#include <gtest/gtest.h>

namespace {

using scenario::Verb;

TEST(ScenarioParser, ReadsNestedBlocksTextsAndRows) {
    const auto script = scenario::parse("# a user session\r\n"
                                        "window 任务中心\r\n"
                                        "  type 编辑框_查询 报告 一\r\n"
                                        "  check text 超级按钮_发送 \"发  送\"\r\n"
                                        "\r\n"
                                        "  row 超级列表框_总列表 value 12\r\n"
                                        "  doubleclick 超级列表框_总列表 2\r\n"
                                        "  window 任务查阅\r\n"
                                        "    date 日期框_生效日期 2008-2-29\r\n"
                                        "    answer yes 001_007_00016\r\n"
                                        "  check status 状态条1 3 当前时间：*\r\n"
                                        "expect message 001_007_00001\r\n");
    ASSERT_EQ(script.statements.size(), 2u);
    const auto& centre = script.statements[0];
    EXPECT_EQ(centre.verb, Verb::Window);
    EXPECT_EQ(centre.text, "任务中心");
    ASSERT_EQ(centre.block.size(), 6u);
    EXPECT_EQ(centre.block[0].text, "报告 一");
    EXPECT_FALSE(centre.block[0].literal);
    EXPECT_EQ(centre.block[1].text, "发  送");
    EXPECT_TRUE(centre.block[1].literal);
    EXPECT_TRUE(centre.block[2].row.byValue);
    EXPECT_EQ(centre.block[2].row.number, 12);
    EXPECT_EQ(centre.block[2].line, 6);
    EXPECT_FALSE(centre.block[3].row.byValue);
    EXPECT_EQ(centre.block[3].row.number, 2);
    const auto& review = centre.block[4];
    ASSERT_EQ(review.block.size(), 2u);
    EXPECT_EQ(review.block[0].date, (forms::Date{2008, 2, 29}));
    EXPECT_EQ(review.block[1].answer, forms::IDYES);
    EXPECT_EQ(review.block[1].text, "001_007_00016");
    EXPECT_EQ(centre.block[5].number, 3);
    EXPECT_EQ(script.statements[1].verb, Verb::ExpectMessage);
    EXPECT_EQ(script.statements[1].line, 12);
}

TEST(ScenarioParser, ErrorsNameTheLine) {
    struct Case {
        const char* source;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"window 任务中心\n  jump 超级按钮_查询\n", 2, "unknown statement 'jump'"},
        {"click 超级按钮_查询\n", 1, "needs a window"},
        {"  window 任务中心\n", 1, "unexpected indentation"},
        {"window 任务中心\n  click 超级按钮_查询\n    click 超级按钮_筛选\n", 3, "unexpected indentation"},
        {"window A\n    window B\n      close\n  close\n", 4, "unexpected indentation"},
        {"window A\n\tclose\n", 2, "tabs"},
        {"window A\n  click\n", 2, "missing the control's name"},
        {"window A\n  close now\n", 2, "unexpected 'now'"},
        {"window A\n  type 编辑框_查询 \"报告\n", 2, "no closing quote"},
        {"window A\n  type 编辑框_查询 \"a\" b\n", 2, "unexpected 'b'"},
        {"window A\n  date 日期框_生效日期 2007-2-29\n", 2, "not a date"},
        {"window A\n  row 超级列表框_总列表 0\n", 2, "name the row"},
        {"window A\n  check rows 超级列表框_总列表 many\n", 2, "whole number"},
        {"window A\n  check flavour 超级列表框_总列表\n", 2, "unknown check 'flavour'"},
        {"answer maybe\n", 1, "answer yes, no, ok or cancel"},
        {"expect window A\n", 1, "expect message"},
    };
    for (const Case& c : cases) {
        try {
            scenario::parse(c.source);
            ADD_FAILURE() << "parsed: " << c.source;
        } catch (const scenario::ParseError& e) {
            EXPECT_EQ(e.line(), c.line) << c.source;
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << c.source << " → " << e.reason();
        }
    }
}

TEST(ScenarioParser, UnquotedStarMatchesAnyRun) {
    struct Case {
        const char* line;
        const char* actual;
        bool matches;
    };
    const Case cases[] = {
        {"check caption 任务中心", "任务中心", true},
        {"check caption 任务中心", "任务中心 ", false},
        {"check caption *下发任务*", "Quorvex企业管理系统 - 下发任务通知", true},
        {"check caption 当前时间：*", "当前时间：  2007-1-22", true},
        {"check caption a*b*c", "abbc", true},
        {"check caption a*b*c", "acb", false},
        {"check caption \"a*\"", "abc", false},
        {"check caption \"a*\"", "a*", true},
    };
    for (const Case& c : cases) {
        const auto s = scenario::parse(std::string("window W\n  ") + c.line).statements[0].block[0];
        EXPECT_EQ(scenario::textMatches(s, c.actual), c.matches) << c.line << " / " << c.actual;
    }
}

} // namespace
