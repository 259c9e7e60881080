// Sending and saving letters: the stored row, the log, the notification, and the state change a
// sent refusal or completion request makes.
#include "ReadingFixture.h"

#include "base/State.h"
#include "reading/LetterWindow.h"
#include "store/Db.h"
#include "suite/Suite.h"

namespace {

using headless::click;
using headless::type;
using reading_tests::ReadingFixture;

class LetterSending : public ReadingFixture {
  protected:
    void SetUp() override {
        ReadingFixture::SetUp();
        suite::services().取服务器时间 = [](HostInt) { return std::string("2007-01-05 09:05:07"); };
    }
    // Writes a new letter of the type about the task from the review window's hand-over and clicks
    // the button ("超级按钮_发送" or "超级按钮_保存").
    void write(long long task, const std::string& letterType, const char* button = "超级按钮_发送") {
        auto& s = module::state();
        s.当前信件类型 = letterType;
        s.信件窗口模式 = module::LetterMode::newLetter;
        s.当前信件接收人 = "0001";
        s.当前信件任务编号 = std::to_string(task);
        observer.onWindow("任务信件", [button](forms::Window& w) {
            type(w, "编辑框_标题", "无法按期");
            type(w, "编辑框_内容", "人手不足");
            click(w, button);
            if (!w.destroyed()) click(w, "超级按钮_退出");
        });
        reading::显示任务信件();
    }
};

TEST_F(LetterSending, ARefusalRequestIsStoredLoggedAnnouncedAndMovesTheAssignment) {
    const long long task = addTask();
    const long long assignment = addAssignment(task, "未接受");
    expectBox("信件发送成功");
    write(task, "拒绝申请");

    const std::string a = std::to_string(assignment), t = std::to_string(task);
    EXPECT_EQ(
        db->count("zg_rwxj WHERE 发送人编号 = '0002' AND 接收人编号 = '0001' AND 时间 = '2007-1-5 9:5:7' AND "
                  "任务编号 = '" +
                  a +
                  "' AND 发布状态 = '已发送' AND 信件标题 = '拒绝申请：无法按期' AND "
                  "信件内容 = '人手不足' AND 信件类型 = '拒绝申请'"),
        1);
    EXPECT_EQ(stateOf(assignment), "拒绝中");
    EXPECT_EQ(
        operationLog(),
        (std::vector<std::string>{
            "00001|zg_rwxj|INSERT INTO zg_rwxj (发送人编号, 接收人编号, 时间, 任务编号, 发布状态, 信件标题, "
            "信件内容, 信件类型) SELECT '0002', '0001', '2007-1-5 9:5:7', '" +
                a + "', '已发送', '拒绝申请：无法按期', '人手不足', '拒绝申请' FROM zg_rwsp WHERE 编号 = '" +
                a + "'",
            "00003|zg_rwsp|UPDATE zg_rwsp SET 任务状态 = '拒绝中' WHERE 职工编号 = '0002' AND 任务编号 = '" +
                t + "' AND 任务状态 = '未接受'"}));
    ASSERT_EQ(notifications.size(), 1u);
    const auto& n = notifications[0];
    EXPECT_EQ(n.sender, "0002");
    EXPECT_EQ(n.recipients, "0001");
    EXPECT_EQ(n.headline, "您有新的任务信件，请查看任务信件");
    EXPECT_EQ(n.detail, "所属任务标题：月度报告");
    EXPECT_EQ(n.module, "007");
    EXPECT_EQ(n.menu, "0701");
    EXPECT_EQ(n.id, 1);
}

TEST_F(LetterSending, ARequestChangesTheStateOnlyFromTheStateItNeeds) {
    const struct {
        const char* letterType;
        const char* before;
        const char* after;
    } cases[] = {
        {"完成申请", "未完成", "待审核"}, {"完成申请", "未接受", "未接受"}, {"完成申请", "待审核", "待审核"},
        {"拒绝申请", "未完成", "未完成"}, {"拒绝申请", "拒绝中", "拒绝中"}, {"任务汇报", "未完成", "未完成"},
        {"任务汇报", "未接受", "未接受"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.letterType) + " " + c.before);
        const long long task = addTask();
        const long long assignment = addAssignment(task, c.before);
        expectBox("信件发送成功");
        write(task, c.letterType);
        EXPECT_EQ(stateOf(assignment), c.after);
        EXPECT_EQ(db->count("zg_rwxj WHERE 发布状态 = '已发送' AND 任务编号 = '" +
                            std::to_string(assignment) + "'"),
                  1);
    }
}

// The update fails (a trigger refuses it): the request and its state change go together, so
// nothing is stored. The issuer terminates the assignment from his own host between the read and
// the letter's transaction (once it has begun, its insert locks the assignment until the commit):
// the letter goes, the state stays, and the writer is told so.
TEST_F(LetterSending, ARequestWhoseStateChangeFailsIsNotSent) {
    st_mysql* issuersHost = db->openSecondConnection();
    for (const bool terminatedMeanwhile : {false, true}) {
        SCOPED_TRACE(terminatedMeanwhile);
        db->exec("DELETE FROM zg_rwsp; DELETE FROM zg_rwxj; DELETE FROM suite_operation_log");
        const long long task = addTask();
        const long long assignment = addAssignment(task, "未完成");
        auto& services = suite::services();
        const auto execute = services.执行语句;
        if (terminatedMeanwhile) {
            services.执行语句 = [&](HostInt conn, const std::string& sql) {
                if (sql.starts_with("INSERT INTO zg_rwxj"))
                    store::query(issuersHost, "UPDATE zg_rwsp SET 任务状态 = '被终止' WHERE 编号 = " +
                                                  std::to_string(assignment));
                return execute(conn, sql);
            };
            expectBox("任务当前为“被终止”，状态未改变");
        } else {
            db->exec(
                "CREATE TRIGGER refuse_update BEFORE UPDATE ON zg_rwsp FOR EACH ROW SIGNAL SQLSTATE '45000'");
            expectBox("信件发送失败");
        }
        write(task, "完成申请");
        services.执行语句 = execute;
        db->exec("DROP TRIGGER IF EXISTS refuse_update");

        EXPECT_EQ(stateOf(assignment), terminatedMeanwhile ? "被终止" : "未完成");
        EXPECT_EQ(db->count("zg_rwxj WHERE 信件类型 = '完成申请' AND 发布状态 = '已发送'"),
                  terminatedMeanwhile ? 1 : 0);
        const auto log = operationLog();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_TRUE(log[0].starts_with(terminatedMeanwhile
                                           ? "00001|zg_rwxj|INSERT"
                                           : "00004|zg_rwsp|UPDATE zg_rwsp SET 任务状态 = '待审核'"))
            << log[0];
    }
}

TEST_F(LetterSending, AFailedInsertKeepsTheWindowOpenAndWritesNothing) {
    const long long task = addTask();
    addAssignment(task, "未完成");
    db->exec("CREATE TRIGGER refuse_insert BEFORE INSERT ON zg_rwxj FOR EACH ROW SIGNAL SQLSTATE '45000'");
    expectBox("信件发送失败");
    write(task, "完成申请", "超级按钮_发送");
    expectBox("信件保存失败");
    write(task, "完成申请", "超级按钮_保存");
    EXPECT_EQ(messages(), (std::vector<std::string>{"001_007_00023", "001_007_00025"}));
    EXPECT_EQ(db->count("zg_rwxj"), 0);
    EXPECT_TRUE(operationLog().empty());
    EXPECT_TRUE(notifications.empty());
}

TEST_F(LetterSending, TheNotificationCarriesTheTaskTitleEscaped) {
    const long long task = addTask("It's a \\ test");
    addAssignment(task, "未完成");
    expectBox("信件发送成功");
    write(task, "任务汇报");
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_EQ(notifications[0].detail, "所属任务标题：It''s a \\\\ test");
}

} // namespace
