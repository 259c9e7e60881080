// Urging: one journal row and one notification per urged recipient in one transaction, final
// assignments never, the hour rule with its one confirmed override, the guard against a change made
// meanwhile, whose tasks may be urged, and the recipient's history.
#include "supervision/SupervisionFixture.h"

#include "forms/Dialogs.h"

#include "platform/ui/headless/Headless.h"
#include "reading/AssignmentHistory.h"
#include <algorithm>

namespace {

using namespace supervision_tests;
using forms::IDNO;
using forms::IDOK;
using forms::IDYES;
using Rows = std::vector<std::string>;

// The recipient list in the progress window. Its rows mix department lines with recipients, so the
// row numbers used below depend on which departments the recipients of a task belong to.
constexpr const char* 进度 = "超级列表框_进度";

class Urging : public Supervision {
  protected:
    // The 催办 window: the message typed and confirmed.
    void expectMessageWindow(const std::string& message) {
        // The script runs when the window opens, after this method has returned, so it holds its
        // own copy of the message. Call this before the click that opens the window.
        observer.onWindow("催办", [message](forms::Window& w) {
            headless::type(w, "编辑框_说明", message);
            headless::click(w, "超级按钮_确定");
        });
    }
    // Rows written by journal() appear here too. They leave notified, channel and message empty,
    // which shows as three spaces before the states and one at the end.
    Rows urges() {
        return column(
            "SELECT CONCAT(assignment_id, ' ', employee, ' ', actor, ' ', notified, ' ', channel, ' ', "
            "state_before, '>', state_after, ' ', message) FROM zg_rwsp_journal WHERE cause = 'urged' "
            "ORDER BY id");
    }
    Rows notifications() {
        return column("SELECT CONCAT(sender, ' ', recipients, ' ', headline, ' ', detail, ' ', item_id) FROM "
                      "suite_notifications ORDER BY id");
    }
};

// Of the ticked recipients, 周七 (last urged 61 minutes ago) and 王芳 (not urged yet) are urged at
// once, 赵六 (20 minutes ago) falls under the hour rule, and 李四 is refused because his state is
// final.
TEST_F(Urging, UrgesOpenRecipientsOnceAnHourAndFinalOnesNeverWithOneOverride) {
    const long long t =
        task("甲", "", "", {{"0002", "未完成"}, {"0003", "已完成"}, {"0004", "未阅读"}, {"0005", "待审核"}});
    const long long wang = assignment(t, "0002"), zhao = assignment(t, "0004"), zhou = assignment(t, "0005");
    journal(zhao, "urged", "未阅读", "未阅读", "NOW() - INTERVAL 20 MINUTE");
    journal(zhou, "urged", "待审核", "待审核", "NOW() - INTERVAL 61 MINUTE");
    db->exec("DELETE FROM suite_notifications");
    // The box prints this time, so it is read back from the row instead of being computed, and
    // before the override adds a second urge for 赵六.
    const std::string zhaoAt =
        db->scalar("SELECT DATE_FORMAT(changed_at, '%H:%i') FROM zg_rwsp_journal WHERE assignment_id = " +
                   std::to_string(zhao));
    const std::string T = std::to_string(t), W = std::to_string(wang), Z = std::to_string(zhao),
                      Zh = std::to_string(zhou);
    openProgress(t, [&](forms::Window& w) {
        // Rows: 华东分公司, 周七, 财务部, 赵六, 销售部, 王芳, 李四; the ticked roll-up line counts for
        // nobody.
        for (int row : {0, 1, 3, 5, 6})
            headless::checkRow(w, 进度, row, true);
        expectMessageWindow("请本周内完成");
        // Answering no keeps the two urges already made. The question counts one person, not two,
        // because a final state cannot be overridden.
        observer.answerNext(
            IDNO, "催办：已催办 2 人。\n未催办 2 人：\n赵六：一小时内已催办（" + zhaoAt +
                      "）\n李四：已是最终状态（已完成），不催办\n\n仍要再次催办一小时内已催办的 1 人吗？");
        headless::click(w, "超级按钮_催办");
        // Lines with an empty name are departments. 周七 stands at 2 because the 61-minute-old row
        // counts as well as the new one.
        EXPECT_EQ(rows(w, 进度, {1, 9}), (Rows{"|", "周七|2", "|", "赵六|1", "|", "王芳|1", "李四|"}));

        // Ticks from the first urge do not carry over: the next box names just the two rows ticked
        // here, and in list order although row 5 is ticked first.
        headless::checkRow(w, 进度, 5, true);
        headless::checkRow(w, 进度, 3, true);
        expectMessageWindow("");
        // No time is given for 王芳, since hers is the moment of the urge made a few steps above.
        observer.answerNext(IDYES,
                            "未催办 2 人：\n赵六：一小时内已催办（" + zhaoAt + "）\n王芳：一小时内已催办");
        observer.answerNext(IDOK, "催办：已催办 2 人。");
        headless::click(w, "超级按钮_催办");
        EXPECT_EQ(rows(w, 进度, {1, 9}), (Rows{"|", "周七|2", "|", "赵六|2", "|", "王芳|2", "李四|"}));

        // Cancelling must end the attempt: no box is queued for it, and the journal and
        // notifications checked below hold nothing from it.
        observer.onWindow("催办", [](forms::Window& m) { headless::click(m, "超级按钮_取消"); });
        headless::checkRow(w, 进度, 1, true);
        headless::click(w, "超级按钮_催办");
        headless::click(w, "超级按钮_关闭");
    });
    // The fixture's rows first, then each urge's rows in the order of the assignments.
    EXPECT_EQ(urges(),
              (Rows{Z + " 0004 0001   未阅读>未阅读 ", Zh + " 0005 0001   待审核>待审核 ",
                    W + " 0002 0001 0002 通知 未完成>未完成 请本周内完成",
                    Zh + " 0005 0001 0005 通知 待审核>待审核 请本周内完成",
                    W + " 0002 0001 0002 通知 未完成>未完成 ", Z + " 0004 0001 0004 通知 未阅读>未阅读 "}));
    // An urge sends one notification naming its recipients in list order, 0005 (row 1) before 0002
    // (row 5), whereas the journal goes by assignment. An empty message drops the 催办说明 part.
    EXPECT_EQ(notifications(),
              (Rows{"0001 0005,0002, 您的任务被催办，请尽快处理。 "
                    "任务标题：甲，终止日期：2030-2-5，催办说明：请本周内完成 " +
                        T,
                    "0001 0004,0002, 您的任务被催办，请尽快处理。 任务标题：甲，终止日期：2030-2-5 " + T}));
}

TEST_F(Urging, ARecipientWhoFinishesMeanwhileIsNotUrgedAndNothingIsWritten) {
    const long long t = task("甲", "", "", {{"0002", "待审核"}, {"0003", "未完成"}});
    const long long li = assignment(t, "0003");
    suite::Services& s = suite::services();
    auto execute = s.执行语句;
    // The other user's change lands after the window has read the states and just before the
    // journal insert, which is the gap the guard has to cover.
    s.执行语句 = [&](HostInt conn, const std::string& sql) {
        if (sql.find("INSERT INTO zg_rwsp_journal") != std::string::npos)
            runElsewhere("UPDATE zg_rwsp SET 任务状态 = '已完成' WHERE 编号 = " + std::to_string(li));
        return execute(conn, sql);
    };
    openProgress(t, [&](forms::Window& w) {
        headless::checkRow(w, 进度, 1, true);
        headless::checkRow(w, 进度, 2, true);
        expectMessageWindow("");
        // 王芳 is still open, yet she is not urged either: one changed recipient drops the whole
        // urge.
        observer.answerNext(IDOK, "接受人的状态已被改变，未催办，请刷新后重试。");
        headless::click(w, "超级按钮_催办");
        headless::click(w, "超级按钮_关闭");
    });
    EXPECT_TRUE(urges().empty());
    EXPECT_TRUE(notifications().empty());
}

TEST_F(Urging, AnotherIssuersTaskNeedsTheSupervisionRight) {
    const long long t = task("乙", "", "", {{"0002", "未完成"}}, "0003");
    // The two passes differ only in 07, which is what lets 0001 urge a task issued by 0003.
    for (const char* rights : {"01,02,", "01,02,07,"}) {
        db->exec(
            std::string("REPLACE INTO suite_permissions (employee, menu, rights) VALUES ('0001', '0701', '") +
            rights + "')");
        openProgress(t, [&](forms::Window& w) {
            headless::checkRow(w, 进度, 1, true);
            // The message window is expected in both passes, so the refusal comes after the
            // message is confirmed.
            expectMessageWindow("");
            observer.answerNext(IDOK, std::string(rights) == "01,02," ? "只能催办自己下发的任务。"
                                                                      : "催办：已催办 1 人。");
            headless::click(w, "超级按钮_催办");
            headless::click(w, "超级按钮_关闭");
        });
    }
    // One row for two passes shows that the refused urge wrote nothing.
    EXPECT_EQ(urges().size(), 1u);
}

TEST_F(Urging, FromTheCompletionListTheRecipientSeesTheUrgeInHisHistory) {
    const long long t = task("甲", "", "", {{"0002", "未完成"}, {"0003", "已完成"}});
    // Queued before the window opens, because the box appears while the window's script is still
    // running.
    observer.answerNext(IDOK, "催办：已催办 1 人。");
    openManagement([&](forms::Window& w) {
        headless::selectRow(w, "超级列表框_列表", 0);
        expectMessageWindow("明天开会前交");
        observer.answerDialog(std::string(forms::popupMenuName), "催办");
        headless::rightClick(w, "超级列表框_审批", 0);
        headless::closeBox(w);
    });
    // The history is read as the recipient, not as the user who urged.
    signIn("0002");
    const auto history = reading::读取分配历史(assignment(t, "0002"));
    ASSERT_TRUE(history);
    const auto urge = std::find_if(history->events.begin(), history->events.end(),
                                   [](const reading::HistoryEvent& e) { return e.event == "催办"; });
    ASSERT_NE(urge, history->events.end());
    EXPECT_EQ(urge->detail, "明天开会前交");
    // The history gives the actor's name, where the journal row holds the employee number.
    EXPECT_EQ(urge->actor, "张三");
}

} // namespace
