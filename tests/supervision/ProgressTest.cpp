// The progress window: each recipient's times from the journal, the roll-ups per department, the
// filters, and its opening from the management window.
#include "supervision/SupervisionFixture.h"

#include "forms/Dialogs.h"
#include "platform/ui/headless/Headless.h"

namespace {

using namespace supervision_tests;
using Rows = std::vector<std::string>;

constexpr const char* 进度 = "超级列表框_进度";

// Fixture with one task whose five recipients cover what the tests tell apart: with and without
// journal times, on both sides of the unread limit, overdue and final.
class Progress : public Supervision {
  protected:
    // 周七 (华东分公司) awaits review from before the journal; 张三 and 赵六 (财务部) are unread
    // for 2 and 30 hours; 王芳 (销售部) works on it and reported; 李四 (销售部) is done.
    void SetUp() override {
        Supervision::SetUp();
        // The end date is in the past, so a recipient whose state is not final is overdue: four of
        // the five, 0003 (已完成) being the exception. 0005 gets no journal line below, which is why
        // that row shows 无时间记录.
        t = task("甲", "", ",0001,0002,0003,0004,0005,",
                 {{"0001", "未阅读"},
                  {"0002", "未完成"},
                  {"0003", "已完成"},
                  {"0004", "未阅读"},
                  {"0005", "待审核"}},
                 "0001", "2020-1-5");
        // The two ages lie on either side of the filter's 24 hours, and both exceed the 1 hour the
        // filter test types, so changing them changes what that test finds.
        journal(assignment(t, "0001"), "published", "", "未阅读", "NOW() - INTERVAL 2 HOUR");
        journal(assignment(t, "0004"), "published", "", "未阅读", "NOW() - INTERVAL 30 HOUR");
        const long long wang = assignment(t, "0002"), li = assignment(t, "0003");
        // Both recipients share the steps up to 未完成, with ages falling from 4 to 2 days so that
        // the times follow the order of the states.
        for (long long a : {wang, li}) {
            journal(a, "published", "", "未阅读", "NOW() - INTERVAL 4 DAY");
            journal(a, "read", "未阅读", "未接受", "NOW() - INTERVAL 3 DAY", "");
            journal(a, "accepted", "未接受", "未完成", "NOW() - INTERVAL 2 DAY", "");
        }
        journal(li, "requested", "未完成", "待审核", "NOW() - INTERVAL 1 DAY", "0003");
        journal(li, "approved", "待审核", "已完成", "NOW() - INTERVAL 1 HOUR");
        // The unsent draft has the later time, so it would replace the sent report in the last
        // column of 王芳's row if drafts counted.
        db->exec("INSERT INTO zg_rwxj (发送人编号, 接收人编号, 时间, 任务编号, 发布状态, 信件标题, 信件内容, "
                 "信件类型) "
                 "VALUES ('0002', '0001', '2030-1-6 9:0:0', '" +
                 std::to_string(wang) +
                 "', '已发送', '任务汇报：一', '', '任务汇报'), ('0002', '0001', '2030-1-7 9:0:0', '" +
                 std::to_string(wang) + "', '未发送', '草稿', '', '完成申请')");
    }
    // Journal times are set relative to NOW(), so the expected text is read back from the
    // database, cut to minutes as the window shows it.
    std::string at(long long a, const char* cause) {
        return db->scalar("SELECT DATE_FORMAT(changed_at, '%Y-%m-%d %H:%i') FROM zg_rwsp_journal WHERE "
                          "assignment_id = " +
                          std::to_string(a) + " AND cause = '" + cause + "'");
    }
    long long t = 0;
};

TEST_F(Progress, RecipientsShowTheirJournalTimesGroupedByDepartmentWithRollUps) {
    const std::string late = db->scalar("SELECT DATEDIFF(CURDATE(), '2020-01-05')");
    const long long li = assignment(t, "0003"), wang = assignment(t, "0002");
    openProgress(t, [&](forms::Window& w) {
        EXPECT_EQ(w.control("透明标签_任务").text(),
                  "任务：甲   终止日期：2020-1-5   接受人 5 人，已完成 1，逾期 4");
        // A roll-up line fills its first column alone and its recipients follow it: rows 0, 2 and
        // 5 are roll-ups, rows 6 and 7 are 王芳 and 李四.
        EXPECT_EQ(rows(w, 进度, {0, 1, 2, 3, 4, 5, 6, 7, 8}),
                  (Rows{"华东分公司 0/1 已完成, 1 逾期||||||||",
                        "华东分公司|周七|待审核|无时间记录|无时间记录|无时间记录||" + late + "|",
                        "财务部 0/2 已完成, 2 逾期||||||||", "财务部|张三|未阅读|||||" + late + "|",
                        "财务部|赵六|未阅读|||||" + late + "|", "销售部 1/2 已完成, 1 逾期||||||||",
                        "销售部|王芳|未完成|" + at(wang, "read") + "|" + at(wang, "accepted") + "|||" + late +
                            "|任务汇报 2030-1-6 9:0:0",
                        "销售部|李四|已完成|" + at(li, "read") + "|" + at(li, "accepted") + "|" +
                            at(li, "requested") + "|" + at(li, "approved") + "||"}));
        auto& list = w.get<forms::ListView>(进度);
        EXPECT_EQ(list.itemValue(0), 0) << "a roll-up line names no assignment";
        EXPECT_EQ(list.itemValue(7), li);
        EXPECT_TRUE(list.rowTextColor(6)) << "overdue";
        EXPECT_FALSE(list.rowTextColor(7)) << "final";
        headless::click(w, "超级按钮_关闭");
    });
}

TEST_F(Progress, FiltersShowTheRecipientsMatchingAnyTickedOne) {
    openProgress(t, [&](forms::Window& w) {
        headless::click(w, "选择框_未阅读");
        EXPECT_EQ(rows(w, 进度, {1}), (Rows{"", "赵六"})) << "unread for more than 24 hours";
        // The list follows the typed limit without a further click: 2 hours exceed 1, so 张三 joins
        // 赵六.
        headless::type(w, "编辑框_小时", "1");
        EXPECT_EQ(rows(w, 进度, {1}), (Rows{"", "张三", "赵六"}));
        headless::click(w, "选择框_待审核");
        // Ticked filters add up: 周七 comes in through 待审核 while the unread two stay. 销售部 has no
        // match and loses its roll-up line as well.
        EXPECT_EQ(rows(w, 进度, {0}), (Rows{"华东分公司 0/1 已完成, 1 逾期", "华东分公司",
                                            "财务部 0/2 已完成, 2 逾期", "财务部", "财务部"}))
            << "roll-ups count the whole department";
        headless::click(w, "选择框_未阅读");
        headless::click(w, "选择框_待审核");
        headless::click(w, "选择框_逾期");
        // The second clicks unticked the earlier filters, leaving 逾期 alone. Empty names are
        // roll-up lines.
        EXPECT_EQ(rows(w, 进度, {1}), (Rows{"", "周七", "", "张三", "赵六", "", "王芳"}));
        headless::click(w, "超级按钮_关闭");
    });
}

TEST_F(Progress, OpensFromTheManagementWindowsButtonAndCompletionMenu) {
    task("无终止日期", "", ",0002,", {{"0002", "未完成"}}, "0001", "");
    // Answers and window handlers are registered before the click that needs them. No row is
    // selected at first, so the button brings this message.
    observer.answerNext(forms::IDOK, "请先选择一个任务");
    openManagement([&](forms::Window& w) {
        headless::click(w, "超级按钮_进度");
        observer.onWindow("接受人进度", [](forms::Window& p) {
            EXPECT_EQ(p.get<forms::ListView>(进度).rowCount(), 8) << "three departments";
            headless::click(p, "超级按钮_关闭");
        });
        headless::selectRow(w, "超级列表框_列表", 0);
        headless::click(w, "超级按钮_进度");
        observer.onWindow("接受人进度", [](forms::Window& p) {
            EXPECT_EQ(rows(p, 进度, {2, 7}), (Rows{"|", "未完成|"})) << "no end date: never overdue";
            headless::click(p, "超级按钮_关闭");
        });
        headless::selectRow(w, "超级列表框_列表", 1);
        // The menu item opens the same window as the button, so the handler above checks it for
        // the second task.
        observer.answerDialog(std::string(forms::popupMenuName), "查看接受人进度");
        headless::rightClick(w, "超级列表框_审批", 0);
        headless::closeBox(w);
    });
}

} // namespace
