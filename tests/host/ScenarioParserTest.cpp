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

TEST(ScenarioParser, ReadsTheStatementsBesideTheWindow) {
    const auto script =
        scenario::parse("today 2026-2-1\n"
                        "window 任务查阅\n"
                        "  in 任务中心 click 超级按钮_查询\n"
                        "  in \"下发 任务\" check cell 超级列表框_总列表 value 7 任务标题 周报\n"
                        "  sql \"UPDATE zg_rwsp SET 任务状态 = '被终止'\"\n"
                        "  check sql \"SELECT 任务状态 FROM zg_rwsp\" 被终止|真\n"
                        "  check geometry 分隔条_纵向 300 -4 5 348\n"
                        "  check wait cursor\n"
                        "  check message 接受任务失败：*\n"
                        "  check dialog 选择人员|2,|bm\n"
                        "  open dialog 添加人员\n"
                        "  picture 任务查阅_未接受\n");
    ASSERT_EQ(script.today, (forms::Date{2026, 2, 1}));
    ASSERT_EQ(script.statements.size(), 1u);
    const auto& b = script.statements[0].block;
    ASSERT_EQ(b.size(), 10u);
    EXPECT_EQ(b[0].verb, Verb::Click);
    EXPECT_EQ(b[0].window, "任务中心");
    EXPECT_EQ(b[0].control, "超级按钮_查询");
    EXPECT_EQ(b[1].window, "下发 任务");
    EXPECT_EQ(b[1].verb, Verb::CheckCell);
    EXPECT_TRUE(b[1].row.byValue);
    EXPECT_EQ(b[1].row.number, 7);
    EXPECT_EQ(b[1].column, "任务标题");
    EXPECT_EQ(b[2].verb, Verb::Sql);
    EXPECT_EQ(b[2].control, "UPDATE zg_rwsp SET 任务状态 = '被终止'");
    EXPECT_EQ(b[3].verb, Verb::CheckSql);
    EXPECT_EQ(b[3].text, "被终止|真");
    EXPECT_EQ(b[4].rect, (forms::Rect{300, -4, 5, 348}));
    EXPECT_EQ(b[5].verb, Verb::CheckWaitCursor);
    EXPECT_EQ(b[6].verb, Verb::CheckMessage);
    EXPECT_EQ(b[7].verb, Verb::CheckDialog);
    EXPECT_EQ(b[7].text, "选择人员|2,|bm");
    EXPECT_EQ(b[8].verb, Verb::OpenDialog);
    EXPECT_EQ(b[8].control, "添加人员");
    EXPECT_TRUE(b[8].isExpectation());
    EXPECT_EQ(b[9].verb, Verb::Picture);
    EXPECT_EQ(b[9].text, "任务查阅_未接受");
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
        {"window A\n  close\ntoday 2026-2-1\n", 3, "'today' comes first"},
        {"window A\n  in B window C\n", 2, "'in WINDOW' takes an action or a check"},
        {"window A\n  check geometry 分隔条_纵向 1 2 3\n", 2, "missing the height"},
        {"window A\n  check wait\n", 2, "check wait cursor"},
        {"window A\n  open 添加人员\n", 2, "open dialog"},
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
