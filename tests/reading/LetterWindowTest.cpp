// The letter window: its four modes, new letters and replies, drafts, and loading that cannot finish.
#include "ReadingFixture.h"

#include "base/State.h"
#include "forms/Keyboard.h"
#include "reading/LetterWindow.h"
#include "suite/Suite.h"

namespace {

using headless::click;
using headless::type;
using reading_tests::ReadingFixture;

class LetterWindow : public ReadingFixture {
  protected:
    void SetUp() override {
        ReadingFixture::SetUp();
        suite::services().取服务器时间 = [](HostInt) { return std::string("2009-03-07 08:05:09"); };
    }
    // A new letter of the type, as the review window starts it for the task.
    void openNewLetter(long long task, const std::string& letterType,
                       headless::ScriptedObserver::Script script) {
        auto& s = module::state();
        s.当前信件类型 = letterType;
        s.信件窗口模式 = module::LetterMode::newLetter;
        s.当前信件接收人 = "0001";
        s.当前信件任务编号 = std::to_string(task);
        if (script) observer.onWindow("任务信件", std::move(script));
        reading::显示任务信件();
    }
    long long count(const std::string& condition) { return db->count("zg_rwxj WHERE " + condition); }
};

std::string text(forms::Window& w, const char* control) {
    return w.control(control).text();
}
bool editable(forms::Window& w, const char* edit) {
    return !w.get<forms::Edit>(edit).readOnly();
}

TEST_F(LetterWindow, ANewLetterShowsTheServerTimeTheTaskAndTheWritersState) {
    const long long task = addTask();
    const long long assignment = addAssignment(task, "未完成");
    openNewLetter(task, "任务汇报", [](forms::Window& w) {
        EXPECT_EQ(w.text(), "任务汇报--草稿文件");
        EXPECT_EQ(text(w, "透明标签_时间"), "发布时间：");
        EXPECT_EQ(text(w, "编辑框_发布时间"), "2009-3-7 8:5:9");
        EXPECT_EQ(text(w, "编辑框_任务状态"), "未完成");
        EXPECT_EQ(text(w, "编辑框_所属任务"), "月度报告");
        EXPECT_EQ(text(w, "超级按钮_发送"), "发  送");
        EXPECT_EQ(text(w, "超级按钮_保存"), "保  存");
        EXPECT_TRUE(editable(w, "编辑框_标题") && editable(w, "编辑框_内容"));
        EXPECT_FALSE(editable(w, "编辑框_发布时间") || editable(w, "编辑框_任务状态") ||
                     editable(w, "编辑框_所属任务"));
        type(w, "编辑框_标题", std::string(31, 'x'));
        EXPECT_EQ(text(w, "编辑框_标题"), std::string(30, 'x'));
        click(w, "超级按钮_退出");
    });
    EXPECT_EQ(module::state().当前信件分配编号, std::to_string(assignment));
    EXPECT_EQ(count("1"), 0);
}

TEST_F(LetterWindow, AStoredLetterIsShownByItsMode) {
    const struct {
        int mode;
        const char* status;
        const char* caption;
        const char* saveCaption;
        bool sendShown;
        bool editable;
        const char* timeLabel;
    } cases[] = {
        {1, "已发送", "查看文件---已发送文件", "新  建", false, false, "发布时间："},
        {2, "未发送", "查看文件---草稿文件", "保  存", true, true, "创建时间"},
        {3, "已发送", "查看文件---已收到文件", "回  复", false, false, "发布时间："},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const long long task = addTask();
        const long long assignment = addAssignment(task, "未完成");
        const long long letter = addLetter(assignment, "任务汇报", c.status);
        openLetter(letter, c.mode, [&](forms::Window& w) {
            EXPECT_EQ(w.text(), c.caption);
            EXPECT_EQ(text(w, "超级按钮_保存"), c.saveCaption);
            EXPECT_EQ(w.control("超级按钮_发送").visible(), c.sendShown);
            EXPECT_EQ(editable(w, "编辑框_标题"), c.editable);
            EXPECT_EQ(editable(w, "编辑框_内容"), c.editable);
            EXPECT_EQ(text(w, "透明标签_时间"), c.timeLabel);
            EXPECT_EQ(text(w, "编辑框_标题"), c.mode == 2 ? "进度" : "任务汇报：进度");
            EXPECT_EQ(text(w, "编辑框_内容"), "已完成一半");
            EXPECT_EQ(text(w, "编辑框_发布时间"), "2024-3-2 9:5:7");
            EXPECT_EQ(text(w, "编辑框_任务状态"), "未完成");
            EXPECT_EQ(text(w, "编辑框_所属任务"), "月度报告");
            click(w, "超级按钮_退出");
        });
        const auto& s = module::state();
        EXPECT_EQ(s.当前信件类型, "任务汇报");
        EXPECT_EQ(s.当前信件接收人, "0001");
        EXPECT_EQ(s.当前信件任务编号, std::to_string(task));
        EXPECT_EQ(s.当前信件分配编号, std::to_string(assignment));
    }
}

TEST_F(LetterWindow, NewFromASentReportWritesToTheSameAddresseeAboutTheSameAssignment) {
    const long long task = addTask();
    const long long assignment = addAssignment(task, "未完成");
    const long long letter = addLetter(assignment, "任务汇报", "已发送");
    expectBox("信件发送成功");
    openLetter(letter, 1, [](forms::Window& w) {
        click(w, "超级按钮_保存");
        EXPECT_EQ(w.text(), "任务汇报---草稿文件");
        EXPECT_EQ(text(w, "透明标签_时间"), "创建时间");
        EXPECT_EQ(text(w, "编辑框_发布时间"), "2009-3-7 8:5:9");
        EXPECT_EQ(text(w, "编辑框_标题"), "");
        EXPECT_EQ(text(w, "超级按钮_保存"), "保  存");
        type(w, "编辑框_标题", "第二周");
        type(w, "编辑框_内容", "完成七成");
        click(w, "超级按钮_发送");
    });
    EXPECT_EQ(
        count(
            "信件标题 = '任务汇报：第二周' AND 接收人编号 = '0001' AND 发送人编号 = '0002' AND 任务编号 = '" +
            std::to_string(assignment) + "' AND 信件类型 = '任务汇报' AND 发布状态 = '已发送'"),
        1);
}

TEST_F(LetterWindow, AReplyHasTheSwappedTypeAndGoesToTheSender) {
    const struct {
        const char* received;
        const char* reply;
    } cases[] = {
        {"拒绝申请", "拒绝回复"}, {"拒绝回复", "拒绝申请"}, {"任务汇报", "汇报回复"},
        {"汇报回复", "任务汇报"}, {"完成申请", "完成申请"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.received);
        const long long task = addTask();
        const long long assignment = addAssignment(task, "已完成");
        const long long letter = addLetter(assignment, c.received, "已发送", "0001", "0002");
        expectBox("信件发送成功");
        openLetter(letter, 3, [&c](forms::Window& w) {
            click(w, "超级按钮_保存");
            EXPECT_EQ(w.text(), std::string(c.reply) + "---草稿文件");
            type(w, "编辑框_标题", "收到");
            type(w, "编辑框_内容", "好的");
            click(w, "超级按钮_发送");
        });
        EXPECT_EQ(count("信件标题 = '" + std::string(c.reply) + "：收到' AND 信件类型 = '" + c.reply +
                        "' AND 接收人编号 = '0001' AND 任务编号 = '" + std::to_string(assignment) + "'"),
                  1);
    }
}

TEST_F(LetterWindow, ADraftIsSavedAsTypedEvenWithABlankTitle) {
    const long long task = addTask();
    addAssignment(task, "未完成");
    expectBox("信件已保存到草稿箱");
    openNewLetter(task, "任务汇报", [](forms::Window& w) {
        type(w, "编辑框_标题", "   ");
        type(w, "编辑框_内容", "草稿内容");
        click(w, "超级按钮_保存");
    });
    EXPECT_EQ(
        count(
            "信件标题 = '   ' AND 发布状态 = '未发送' AND 信件内容 = '草稿内容' AND 时间 = '2009-3-7 8:5:9'"),
        1);
    EXPECT_TRUE(operationLog().empty());
    EXPECT_TRUE(notifications.empty());
}

TEST_F(LetterWindow, SendingADraftLeavesTheDraft) {
    const long long task = addTask();
    const long long assignment = addAssignment(task, "未完成");
    const long long draft = addLetter(assignment, "任务汇报", "未发送");
    expectBox("信件发送成功");
    openLetter(draft, 2, [](forms::Window& w) {
        type(w, "编辑框_标题", "定稿");
        click(w, "超级按钮_发送");
    });
    EXPECT_EQ(count("编号 = " + std::to_string(draft) + " AND 发布状态 = '未发送' AND 信件标题 = '进度'"), 1);
    EXPECT_EQ(count("发布状态 = '已发送' AND 信件标题 = '任务汇报：定稿' AND 信件内容 = '已完成一半'"), 1);
}

TEST_F(LetterWindow, SendingRefusesABlankTitleOrContent) {
    const long long task = addTask();
    addAssignment(task, "未完成");
    const struct {
        const char* title;
        const char* content;
    } cases[] = {{"", "内容"}, {"  \u3000", "内容"}, {"标题", "\t\r\n \u3000"}, {"标题", ""}};
    for (std::size_t i = 0; i < std::size(cases); ++i)
        expectBox("信件标题及内容不能为空");
    openNewLetter(task, "任务汇报", [&cases](forms::Window& w) {
        for (const auto& c : cases) {
            type(w, "编辑框_标题", c.title);
            type(w, "编辑框_内容", c.content);
            click(w, "超级按钮_发送");
            EXPECT_FALSE(w.destroyed());
        }
        click(w, "超级按钮_退出");
    });
    EXPECT_EQ(messages(), std::vector<std::string>(std::size(cases), "001_1000_00060"));
    EXPECT_EQ(count("1"), 0);
}

TEST_F(LetterWindow, SavingAndSendingIgnoreCloseRequestsWhileTheyRun) {
    const long long task = addTask();
    addAssignment(task, "未完成");
    forms::Window* letterWindow = nullptr;
    std::vector<bool> closedWhileWriting;
    auto& services = suite::services();
    services.执行语句 = [&, execute = services.执行语句](HostInt conn, const std::string& sql) {
        letterWindow->requestClose();
        closedWhileWriting.push_back(letterWindow->destroyed());
        return execute(conn, sql);
    };
    for (const char* button : {"超级按钮_保存", "超级按钮_发送"}) {
        expectBox(button == std::string("超级按钮_保存") ? "信件已保存到草稿箱" : "信件发送成功");
        openNewLetter(task, "任务汇报", [&](forms::Window& w) {
            letterWindow = &w;
            type(w, "编辑框_标题", "周报");
            type(w, "编辑框_内容", "进展顺利");
            click(w, button);
        });
    }
    EXPECT_EQ(closedWhileWriting, (std::vector<bool>{false, false}));
    EXPECT_EQ(count("1"), 2);
}

TEST_F(LetterWindow, ADeletedLetterIsReportedAndTheWindowCloses) {
    expectBox("读数据库字段值失败！");
    openLetter(4711, 1, nullptr);
    EXPECT_EQ(messages(), std::vector<std::string>{"001_007_00020"});
}

// Loading stops without a message when the assignment is gone; what an earlier letter handed over
// must not be used, and the window cannot write.
TEST_F(LetterWindow, LoadingThatStopsEarlyLeavesNothingToWriteWith) {
    const long long task = addTask();
    const long long assignment = addAssignment(task, "未完成");
    const long long earlier = addLetter(assignment, "任务汇报", "已发送");
    openLetter(earlier, 1, [](forms::Window& w) { click(w, "超级按钮_退出"); });
    ASSERT_EQ(module::state().当前信件接收人, "0001");

    const long long orphan = addLetter(9999, "拒绝申请", "未发送", "0002", "0007");
    auto cannotWrite = [](forms::Window& w) {
        EXPECT_FALSE(w.control("超级按钮_发送").enabled());
        EXPECT_FALSE(w.control("超级按钮_保存").enabled());
        click(w, "超级按钮_退出");
    };
    openLetter(orphan, 2, cannotWrite);
    EXPECT_EQ(module::state().当前信件接收人, "");
    EXPECT_EQ(module::state().当前信件任务编号, "");

    const long long notMine = addTask();
    openNewLetter(notMine, "任务汇报", cannotWrite);
    EXPECT_EQ(module::state().当前信件分配编号, "");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(count("1"), 2);
}

} // namespace

namespace {

TEST_F(LetterWindow, WithTheKeyboardAloneALetterIsWrittenAndSentAndEscAsksBeforeItIsLost) {
    const long long task = addTask();
    addAssignment(task, "未完成");
    observer.answerNext(forms::IDNO, forms::keyboard::discardQuestion);
    expectBox("信件发送成功");
    openNewLetter(task, "任务汇报", [](forms::Window& w) {
        EXPECT_EQ(headless::focused(w), &w.control("编辑框_标题")) << "the first field the user can type in";
        type(w, "编辑框_标题", "周报");
        headless::pressKey(w, "Tab");
        EXPECT_EQ(headless::focused(w), &w.control("编辑框_内容"));
        type(w, "编辑框_内容", "本周完成一半");
        headless::pressKey(w, "Esc"); // answered No: the letter stays
        ASSERT_FALSE(w.destroyed());
        headless::pressKey(w, "Tab");
        EXPECT_EQ(headless::focused(w), &w.control("超级按钮_发送"));
        headless::pressKey(w, "Enter");
    });
    EXPECT_EQ(count("发布状态 = '已发送' AND 信件标题 = '任务汇报：周报' AND 信件内容 = '本周完成一半'"), 1);
}

} // namespace
