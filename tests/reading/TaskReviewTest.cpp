// The task review window: buttons by state, showing and marking the task read, accepting, and the
// letters it starts.
#include "ReadingFixture.h"

#include "base/State.h"
#include "store/Db.h"
#include "suite/Suite.h"

namespace {

using headless::click;
using reading_tests::ReadingFixture;

using TaskReview = ReadingFixture;

std::string text(forms::Window& w, const char* control) {
    return w.control(control).text();
}

TEST_F(TaskReview, OpeningAnUnreadTaskMarksOnlyTheUsersAssignmentRead) {
    const long long task = addTask();
    const long long mine = addAssignment(task, "未阅读");
    const long long colleagues = addAssignment(task, "未阅读", "0003");
    openReview(task, "未阅读", [](forms::Window& w) {
        EXPECT_EQ(text(w, "透明标签_任务"), "发布时间：2024-3-1 8:0:0   未接受");
        EXPECT_EQ(text(w, "编辑框_标题"), "月度报告");
        EXPECT_EQ(text(w, "编辑框_生效日期"), "2024-3-1");
        EXPECT_EQ(text(w, "编辑框_终止日期"), "2024-3-31");
        EXPECT_EQ(text(w, "编辑框_任务内容"), "按时提交月度报告");
        EXPECT_EQ(text(w, "超级按钮_接受"), "接受任务");
        EXPECT_EQ(text(w, "超级按钮_拒绝申请"), "拒绝申请");
        EXPECT_TRUE(w.control("超级按钮_拒绝申请").visible());
        click(w, "超级按钮_退出");
    });
    EXPECT_EQ(stateOf(mine), "未接受");
    EXPECT_EQ(db->scalar("SELECT 是否查看 FROM zg_rwsp WHERE 编号 = " + std::to_string(mine)), "真");
    EXPECT_EQ(stateOf(colleagues), "未阅读");
    const std::string taskId = std::to_string(task);
    EXPECT_EQ(operationLog(),
              std::vector<std::string>{"00003|zg_rwsp|UPDATE zg_rwsp SET 任务状态 = '未接受', 是否查看 = "
                                       "'真' WHERE 职工编号 = '0002' AND 任务编号 = '" +
                                       taskId + "' AND 任务状态 = '未阅读'"});
    EXPECT_EQ(module::state().当前任务发送人, "0001");
}

TEST_F(TaskReview, AFailedMarkingReadIsLoggedAsFailedAndTheTaskIsStillShown) {
    const long long task = addTask();
    const long long assignment = addAssignment(task, "未阅读");
    db->exec("CREATE TRIGGER refuse_update BEFORE UPDATE ON zg_rwsp FOR EACH ROW SIGNAL SQLSTATE '45000'");
    openReview(task, "未阅读", [](forms::Window& w) {
        EXPECT_EQ(text(w, "编辑框_标题"), "月度报告");
        EXPECT_EQ(text(w, "透明标签_任务"), "发布时间：2024-3-1 8:0:0   未阅读"); // as it still is
        click(w, "超级按钮_退出");
    });
    EXPECT_EQ(stateOf(assignment), "未阅读");
    const auto log = operationLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].starts_with("00004|zg_rwsp|UPDATE zg_rwsp SET 任务状态 = '未接受'")) << log[0];
}

TEST_F(TaskReview, ADeletedTaskIsReportedAndNothingIsWritten) {
    const long long assignment = addAssignment(999, "未阅读");
    expectBox("读取任务信息失败");
    openReview(999, "未阅读", nullptr);
    EXPECT_EQ(messages(), std::vector<std::string>{"001_007_00001"});
    EXPECT_EQ(stateOf(assignment), "未阅读");
    EXPECT_TRUE(operationLog().empty());
}

TEST_F(TaskReview, ButtonsAndHeaderFollowTheAssignmentState) {
    const struct {
        const char* state;
        const char* primary;
        int primaryLeft;
        bool primaryEnabled;
        const char* secondary; // nullptr: hidden
        const char* headerSuffix;
    } cases[] = {
        {"未接受", "接受任务", 96, true, "拒绝申请", "   未接受"},
        {"未完成", "完成申请", 96, true, "任务汇报", "   未完成"},
        {"拒绝中", "拒绝申请", 181, true, nullptr, "   拒绝中"},
        {"待审核", "任务汇报", 181, true, nullptr, "   待审核"},
        {"已完成", "任务汇报", 181, false, nullptr, "   已完成"},
        {"已拒绝", "任务汇报", 181, false, nullptr, "   已拒绝"},
        {"被终止", "任务汇报", 181, false, nullptr, "   被终止"},
        {"暂停", "任务汇报", 181, true, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        const long long task = addTask();
        addAssignment(task, c.state);
        openReview(task, c.state, [&c](forms::Window& w) {
            const forms::Control& primary = w.control("超级按钮_接受");
            EXPECT_EQ(primary.text(), c.primary);
            EXPECT_EQ(primary.rect().left, c.primaryLeft);
            EXPECT_EQ(primary.enabled(), c.primaryEnabled);
            const forms::Control& secondary = w.control("超级按钮_拒绝申请");
            EXPECT_EQ(secondary.visible(), c.secondary != nullptr);
            if (c.secondary) {
                EXPECT_EQ(secondary.text(), c.secondary);
            }
            EXPECT_EQ(text(w, "透明标签_任务"),
                      c.headerSuffix ? std::string("发布时间：2024-3-1 8:0:0") + c.headerSuffix : "");
            click(w, "超级按钮_退出");
        });
    }
    EXPECT_TRUE(operationLog().empty());
}

TEST_F(TaskReview, AcceptingConfirmedMovesTheTaskOnAndClosesTheWindow) {
    const long long task = addTask();
    const long long assignment = addAssignment(task, "未接受");
    expectBox("确定接受该任务吗", forms::IDYES);
    expectBox("您已接受该任务");
    openReview(task, "未接受", [](forms::Window& w) { click(w, "超级按钮_接受"); });
    EXPECT_EQ(stateOf(assignment), "未完成");
    EXPECT_EQ(messages(), (std::vector<std::string>{"001_007_00016", "001_007_00019"}));
    EXPECT_EQ(operationLog(),
              std::vector<std::string>{"00003|zg_rwsp|UPDATE zg_rwsp SET 任务状态 = '未完成' WHERE "
                                       "职工编号 = '0002' AND 任务编号 = '" +
                                       std::to_string(task) + "' AND 任务状态 = '未接受'"});
}

TEST_F(TaskReview, AcceptingDeclinedWritesNothingAndTheWindowStays) {
    const long long task = addTask();
    const long long assignment = addAssignment(task, "未接受");
    expectBox("确定接受该任务吗", forms::IDNO);
    openReview(task, "未接受", [](forms::Window& w) {
        click(w, "超级按钮_接受");
        EXPECT_FALSE(w.destroyed());
        click(w, "超级按钮_退出");
    });
    EXPECT_EQ(stateOf(assignment), "未接受");
    EXPECT_TRUE(operationLog().empty());
}

// The issuer terminates the assignment from his own host while the recipient is accepting: before
// the re-check, and between the re-check and the update.
TEST_F(TaskReview, AcceptingKeepsATerminationMadeMeanwhile) {
    st_mysql* issuersHost = db->openSecondConnection();
    for (const bool betweenRecheckAndUpdate : {false, true}) {
        SCOPED_TRACE(betweenRecheckAndUpdate);
        const long long task = addTask();
        const long long assignment = addAssignment(task, "未接受");
        const std::string terminate =
            "UPDATE zg_rwsp SET 任务状态 = '被终止' WHERE 编号 = " + std::to_string(assignment);
        auto& services = suite::services();
        const auto execute = services.执行语句;
        if (betweenRecheckAndUpdate) {
            services.执行语句 = [&](HostInt conn, const std::string& sql) {
                if (sql.starts_with("UPDATE zg_rwsp SET 任务状态 = '未完成'"))
                    store::query(issuersHost, terminate);
                return execute(conn, sql);
            };
        }
        expectBox("确定接受该任务吗", forms::IDYES);
        expectBox("该任务已不在未接受状态");
        openReview(task, "未接受", [&](forms::Window& w) {
            if (!betweenRecheckAndUpdate) store::query(issuersHost, terminate);
            click(w, "超级按钮_接受");
            click(w, "超级按钮_退出");
        });
        services.执行语句 = execute;
        EXPECT_EQ(stateOf(assignment), "被终止");
        EXPECT_EQ(messages().back(), "001_007_00017");
    }
    // One failed write is logged: the update that changed nothing (on a cluster the termination may
    // first arrive as a refused certification, whose run is made again without a report of its own).
    const auto log = operationLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].starts_with("00004|zg_rwsp|UPDATE zg_rwsp SET 任务状态 = '未完成'")) << log[0];
}

TEST_F(TaskReview, AFailedAcceptIsRolledBackAndReported) {
    const long long task = addTask();
    const long long assignment = addAssignment(task, "未接受");
    db->exec("CREATE TRIGGER refuse_update BEFORE UPDATE ON zg_rwsp FOR EACH ROW SIGNAL SQLSTATE '45000'");
    expectBox("确定接受该任务吗", forms::IDYES);
    expectBox("执行SQL语句失败");
    openReview(task, "未接受", [](forms::Window& w) {
        click(w, "超级按钮_接受");
        EXPECT_FALSE(w.destroyed());
        click(w, "超级按钮_退出");
    });
    EXPECT_EQ(messages().back(), "001_007_00018");
    EXPECT_EQ(stateOf(assignment), "未接受");
    ASSERT_EQ(operationLog().size(), 1u);
    EXPECT_TRUE(operationLog()[0].starts_with("00004|zg_rwsp|"));
}

// The issuer deletes the task from his own host while the recipient has it open: a letter started then
// cannot be written, the recipient is told, and his review window stays as it was.
TEST_F(TaskReview, ALetterOnATaskDeletedMeanwhileIsReportedAndNothingIsWritten) {
    st_mysql* issuersHost = db->openSecondConnection();
    const long long task = addTask();
    addAssignment(task, "未完成");
    expectBox("读数据库字段失败");
    openReview(task, "未完成", [&](forms::Window& review) {
        const std::string id = std::to_string(task);
        store::query(issuersHost, "DELETE FROM zg_rwsp WHERE 任务编号 = '" + id + "'");
        store::query(issuersHost, "DELETE FROM zg_rwnr WHERE id = " + id);
        click(review, "超级按钮_拒绝申请");
        EXPECT_FALSE(review.destroyed());
        click(review, "超级按钮_退出");
    });
    EXPECT_EQ(messages(), std::vector<std::string>{"001_007_00020"});
    EXPECT_EQ(db->count("zg_rwxj"), 0);
}

TEST_F(TaskReview, LetterButtonsOpenANewLetterToTheIssuer) {
    const struct {
        const char* state;
        const char* button;
        const char* caption;
    } cases[] = {
        {"未接受", "超级按钮_拒绝申请", "拒绝申请---草稿文件"},
        {"未完成", "超级按钮_接受", "完成申请---草稿文件"},
        {"未完成", "超级按钮_拒绝申请", "任务汇报--草稿文件"},
        {"拒绝中", "超级按钮_接受", "拒绝申请---草稿文件"},
        {"待审核", "超级按钮_接受", "任务汇报--草稿文件"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state) + c.button);
        const long long task = addTask();
        addAssignment(task, c.state);
        openReview(task, c.state, [&](forms::Window& review) {
            observer.onWindow("任务信件", [&](forms::Window& letter) {
                EXPECT_EQ(letter.text(), c.caption);
                click(letter, "超级按钮_退出");
            });
            click(review, c.button);
            EXPECT_FALSE(review.destroyed());
            click(review, "超级按钮_退出");
        });
        const auto& s = module::state();
        EXPECT_EQ(s.信件窗口模式, module::LetterMode::newLetter);
        EXPECT_EQ(s.当前信件接收人, "0001");
        EXPECT_EQ(s.当前信件任务编号, std::to_string(task));
    }
}

} // namespace
