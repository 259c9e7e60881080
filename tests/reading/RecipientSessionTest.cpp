// A recipient's whole session replayed as the host replays a scenario: he opens the unread task,
// accepts it and sends a completion request; then the issuer approves it.
#include "ReadingFixture.h"

#include "ScenarioRunner.h"
#include "module/Entry.h"

namespace {

using reading_tests::issuer;
using reading_tests::ReadingFixture;
using reading_tests::recipient;

class RecipientSession : public ReadingFixture {
  protected:
    // Runs the module for the employee under the scenario; the scenario must pass.
    void play(const std::string& employee, const char* source) {
        const scenario::Script script = scenario::parse(source);
        scenario::ScenarioRunner runner(script, headless::userActions());
        testing_support::OutsideTransactions guarded(runner, [] { return moduleConnection(); });
        forms::backend().setObserver(&guarded);
        module::外部接口_下发任务(db->handle(), employee.c_str(), "0701");
        runner.finish();
        forms::backend().setObserver(&outsideTransactions);
        for (const auto& f : guarded.takeFailures())
            ADD_FAILURE() << employee << ": " << f;
        if (runner.failure())
            ADD_FAILURE() << employee << " line " << runner.failure()->line << ": "
                          << runner.failure()->reason;
    }
};

constexpr const char* recipientSession = R"(
window 任务中心
  doubleclick 超级列表框_总列表 1
  window 任务查阅
    check text 透明标签_任务 "发布时间：2024-3-1 8:0:0   未接受"
    click 超级按钮_接受
    answer yes 确定接受该任务吗
    expect message 您已接受该任务
  tree 树型框1 未完成任务
  check rows 超级列表框_总列表 1
  doubleclick 超级列表框_总列表 1
  window 任务查阅
    check text 超级按钮_接受 完成申请
    click 超级按钮_接受
    window 任务信件
      check caption 完成申请---草稿文件
      type 编辑框_标题 已完成
      type 编辑框_内容 报告已提交
      click 超级按钮_发送
      expect message 信件发送成功
    click 超级按钮_退出
  tree 树型框1 待审核任务
  check rows 超级列表框_总列表 1
  close
)";

constexpr const char* issuerApproves = R"(
window 任务中心
  toolbar 工具条 下发任务
  window 下发任务管理
    row 超级列表框_列表 1
    row 超级列表框_审批 1
    click 超级按钮_审批
    answer yes 确定审核通过
    expect message 审核成功
    close
  close
)";

TEST_F(RecipientSession, AcceptRequestCompletionAndApprovalLeaveTheExpectedRows) {
    db->exec("INSERT INTO personnel_file (员工编号, 姓名, 所属部门) VALUES ('0001', '张三', '1'), ('0002', "
             "'王芳', '5')");
    const long long task = addTask();
    const long long assignment = addAssignment(task, "未阅读");

    play(recipient, recipientSession);
    EXPECT_EQ(stateOf(assignment), "待审核");
    play(issuer, issuerApproves);

    EXPECT_EQ(stateOf(assignment), "已完成");
    EXPECT_EQ(db->scalar("SELECT 是否查看 FROM zg_rwsp WHERE 编号 = " + std::to_string(assignment)), "真");
    EXPECT_EQ(db->count("zg_rwsp"), 1);
    EXPECT_EQ(
        db->count("zg_rwxj WHERE 发送人编号 = '0002' AND 接收人编号 = '0001' AND 信件类型 = '完成申请' AND "
                  "发布状态 = '已发送' AND 信件标题 = '完成申请：已完成' AND 任务编号 = '" +
                  std::to_string(assignment) + "'"),
        1);
    EXPECT_EQ(db->count("zg_rwxj"), 1);
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_EQ(notifications[0].recipients, "0001");
}

} // namespace
