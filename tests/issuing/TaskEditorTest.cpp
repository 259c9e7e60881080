// The task editor: both modes, the checks before publishing in their order, and what the window
// keeps after a failed publication.
#include "IssuingFixture.h"

#include "issuing/RecipientSelection.h"

#include <cstdlib>
#include <ctime>
#include <functional>

namespace {

using namespace issuing_tests;
using forms::Date;
using forms::IDOK;
using Message = std::pair<std::string, std::string>;

void dates(forms::Window& w, Date effective, Date end) {
    headless::pickDate(w, "日期框_生效日期", effective);
    headless::pickDate(w, "日期框_终止日期", end);
}

std::string text(forms::Window& w, const char* control) {
    return w.control(control).text();
}

TEST_F(Issuing, ChecksRunInOrderAndTheFirstFailingOneSpeaks) {
    // Today is 2030-01-15 on the server.
    struct Step {
        const char* what;
        std::function<void(forms::Window&)> act;
        Message expected;
    };
    const std::vector<Step> steps{
        {"effective after end, everything else empty",
         [](auto& w) {
             dates(w, {2030, 1, 20}, {2030, 1, 19});
         },
         {"001_007_00014", ""}},
        // With 30-day months both dates would count alike and the task would end before it starts.
        {"1 February to 31 January",
         [](auto& w) {
             dates(w, {2030, 2, 1}, {2030, 1, 31});
         },
         {"001_007_00014", ""}},
        {"effective before today",
         [](auto& w) {
             dates(w, {2030, 1, 14}, {2030, 1, 20});
         },
         {"001_007_00015", ""}},
        {"equal dates on today pass; title empty",
         [](auto& w) {
             dates(w, {2030, 1, 15}, {2030, 1, 15});
         },
         {"001_1000_00060", "任务标题"}},
        {"no recipient",
         [](auto& w) { headless::type(w, "编辑框_任务标题", " "); },
         {"001_1000_00060", "请选择任务的发送范围"}},
        {"content empty",
         [this](auto& w) {
             observer.answerDialog("添加人员", "0002,");
             headless::click(w, "超级按钮_添加职工");
         },
         {"001_1000_00060", "任务内容"}},
    };
    openEditor(1, [&](forms::Window& w) {
        EXPECT_EQ(w.text(), "发布新任务");
        for (const auto& step : steps) {
            step.act(w);
            shown.clear();
            observer.answerNext(IDOK);
            headless::click(w, "超级按钮_修改发送");
            EXPECT_EQ(shown, std::vector<Message>{step.expected}) << step.what;
        }
        headless::type(w, "编辑框_任务内容", " ");
        shown.clear();
        observer.answerNext(IDOK);
        headless::click(w, "超级按钮_修改发送");
        EXPECT_EQ(shown, (std::vector<Message>{{"001_007_00026", ""}})) << "blanks count as text";
        EXPECT_TRUE(w.destroyed());
    });
    EXPECT_EQ(column("SELECT CONCAT(生效日期, '|', 终止日期, '|', 任务标题) FROM zg_rwnr"),
              std::vector<std::string>{"2030-1-15|2030-1-15| "});
}

TEST_F(Issuing, EffectiveDateOfYesterdayIsRefusedAcrossAMonthEnd) {
    serverTime = "2030-02-01 08:00:00";
    openEditor(1, [&](forms::Window& w) {
        dates(w, {2030, 1, 31}, {2030, 2, 5});
        observer.answerNext(IDOK);
        headless::click(w, "超级按钮_修改发送");
        EXPECT_EQ(shown, (std::vector<Message>{{"001_007_00015", ""}}));
        headless::click(w, "超级按钮_退出");
    });
}

TEST_F(Issuing, NewTaskStartsOnTheLocalDate) {
    // Far east and far west of UTC: at any hour one of them is on another day than UTC.
    const char* before = std::getenv("TZ");
    const std::string saved = before ? before : "";
    for (const char* zone : {"TST-14", "TST+12"}) {
        setenv("TZ", zone, 1);
        tzset();
        const std::time_t now = std::time(nullptr);
        const std::tm& local = *std::localtime(&now);
        const Date expected{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
        openEditor(1, [&](forms::Window& w) {
            EXPECT_EQ(w.get<forms::DatePicker>("日期框_生效日期").date(), expected) << zone;
            EXPECT_EQ(w.get<forms::DatePicker>("日期框_终止日期").date(), expected) << zone;
            headless::click(w, "超级按钮_退出");
        });
    }
    if (before)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(Issuing, TitleTakesThirtyCharacters) {
    openEditor(1, [](forms::Window& w) {
        headless::type(w, "编辑框_任务标题", std::string(25, 'a') + "一二三四五六七");
        EXPECT_EQ(text(w, "编辑框_任务标题"), std::string(25, 'a') + "一二三四五");
        headless::click(w, "超级按钮_退出");
    });
}

TEST_F(Issuing, ModifyModeShowsTheStoredTaskWithCommaSeparatedNamesAndNoAddButtons) {
    const long long id = task("旧标题", ",0301,0102,", ",0002,0004,", {{"0002", "未完成"}});
    openEditor(
        2,
        [](forms::Window& w) {
            EXPECT_EQ(w.text(), "修改任务");
            EXPECT_EQ(text(w, "超级按钮_修改发送"), "修改任务");
            for (const char* add : {"超级按钮_添加部门", "超级按钮_添加职工"}) {
                EXPECT_FALSE(w.control(add).visible()) << add;
                EXPECT_EQ(text(w, add), "查看");
            }
            EXPECT_EQ(text(w, "编辑框_接收部门"), "销售部,财务部,");
            EXPECT_EQ(text(w, "编辑框_接收职工"), "王芳,赵六,");
            EXPECT_EQ(w.get<forms::DatePicker>("日期框_生效日期").date(), (Date{2030, 1, 5}));
            EXPECT_EQ(w.get<forms::DatePicker>("日期框_终止日期").date(), (Date{2030, 2, 5}));
            EXPECT_EQ(text(w, "编辑框_任务标题"), "旧标题");
            EXPECT_EQ(text(w, "编辑框_任务内容"), "内容");
            headless::click(w, "超级按钮_退出");
        },
        id);
    const auto& selection = issuing::recipientSelection();
    EXPECT_EQ(selection.所选部门标识, (std::vector<std::string>{"0301", "0102"}));
    EXPECT_EQ(selection.所选职工标识, (std::vector<std::string>{"0002", "0004"}));
}

// Another module stored a title longer than the editor takes: a modify that leaves it alone writes
// the dates and keeps the title as stored, since only what is written is checked.
TEST_F(Issuing, ModifyKeepsALongerStoredTitleTheUserDidNotChange) {
    const std::string longTitle = "长" + std::string(39, 'x');
    const long long id = task(longTitle, "", ",0002,", {{"0002", "未完成"}});
    openEditor(
        2,
        [&](forms::Window& w) {
            dates(w, {2030, 1, 20}, {2030, 3, 1});
            shown.clear();
            observer.answerNext(IDOK);
            headless::click(w, "超级按钮_修改发送");
            EXPECT_EQ(shown, (std::vector<Message>{{"001_007_00028", ""}}));
            EXPECT_TRUE(w.destroyed());
        },
        id);
    EXPECT_EQ(column("SELECT CONCAT(生效日期, '|', 终止日期, '|', 任务标题) FROM zg_rwnr"),
              std::vector<std::string>{"2030-1-20|2030-3-1|" + longTitle});
}

TEST_F(Issuing, ModifyModeOfAMissingTaskSaysSoAndStaysOpenEmpty) {
    observer.answerNext(IDOK);
    openEditor(
        2,
        [&](forms::Window& w) {
            EXPECT_EQ(shown, (std::vector<Message>{{"001_007_00013", ""}}));
            EXPECT_FALSE(w.destroyed());
            EXPECT_EQ(text(w, "编辑框_任务标题"), "");
            headless::click(w, "超级按钮_退出");
        },
        999);
}

TEST_F(Issuing, FailedPublicationKeepsEntriesAndSelectionForARetry) {
    suite::Services& s = suite::services();
    auto execute = s.执行语句;
    bool failing = true;
    s.执行语句 = [&](HostInt conn, const std::string& sql) { return failing ? 0 : execute(conn, sql); };
    openEditor(1, [&](forms::Window& w) {
        observer.answerDialog("添加人员", "3,");
        headless::click(w, "超级按钮_添加部门");
        headless::type(w, "编辑框_任务标题", "标题");
        headless::type(w, "编辑框_任务内容", "内容");
        dates(w, {2030, 1, 15}, {2030, 1, 20});
        observer.answerNext(IDOK);
        headless::click(w, "超级按钮_修改发送");
        EXPECT_EQ(shown.back(), (Message{"001_007_00027", ""}));
        EXPECT_FALSE(w.destroyed());
        EXPECT_EQ(text(w, "编辑框_接收部门"), "华东分公司.销售部；");
        EXPECT_EQ(issuing::recipientSelection().所选部门标识, std::vector<std::string>{"3"});
        failing = false;
        observer.answerNext(IDOK);
        headless::click(w, "超级按钮_修改发送");
        EXPECT_EQ(shown.back(), (Message{"001_007_00026", ""}));
    });
    EXPECT_EQ(db->count("zg_rwsp"), 2);

    // The next new task starts with no recipients.
    openEditor(1, [](forms::Window& w) {
        EXPECT_EQ(text(w, "编辑框_接收部门"), "");
        EXPECT_TRUE(issuing::recipientSelection().所选部门标识.empty());
        EXPECT_EQ(issuing::recipientSelection().接收部门列表, "");
        headless::click(w, "超级按钮_退出");
    });
}

} // namespace
