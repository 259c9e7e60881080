// On a Galera cluster, with the other user's host on another node: a decision made there and
// certified first makes the module's COMMIT fail. Nothing of the failed attempt stays or is
// announced; the operation runs again on what is stored now, so the other decision stands and the
// user is told the outcome of the repeat. Runs when TASK_TEST_SECOND_DEFAULTS_FILE names another
// node (scripts/test with TASK_CLUSTER=1); on one server the other host would wait for the module's
// row lock instead.
#include "ReadingFixture.h"

#include "base/State.h"
#include "reading/LetterWindow.h"
#include "store/Db.h"
#include "suite/Suite.h"

#include <cstdlib>

namespace {

using headless::click;
using headless::type;
using reading_tests::ReadingFixture;

class Cluster : public ReadingFixture {
  protected:
    void SetUp() override {
        const char* second = std::getenv("TASK_TEST_SECOND_DEFAULTS_FILE");
        if (!second || !*second) GTEST_SKIP() << "needs a second node: TASK_CLUSTER=1 ./scripts/test";
        ReadingFixture::SetUp();
        issuersHost = db->openSecondConnection();
    }
    void TearDown() override {
        if (IsSkipped()) return;
        suite::services().保存事务 = commit;
        ReadingFixture::TearDown();
    }
    // The issuer terminates the assignment on his node just before the module commits.
    void terminateBeforeTheCommit(long long assignment) {
        suite::services().保存事务 = [this, assignment](HostInt conn, const std::string& tables) {
            store::query(issuersHost,
                         "UPDATE zg_rwsp SET 任务状态 = '被终止' WHERE 编号 = " + std::to_string(assignment));
            commit(conn, tables);
        };
    }

    st_mysql* issuersHost = nullptr;
    const decltype(suite::Services::保存事务) commit = suite::services().保存事务;
};

TEST_F(Cluster, AcceptingLosesToATerminationCertifiedFirst) {
    const long long task = addTask();
    const long long assignment = addAssignment(task, "未接受");
    terminateBeforeTheCommit(assignment);
    expectBox("确定接受该任务吗", forms::IDYES);
    expectBox("该任务已不在未接受状态");
    openReview(task, "未接受", [&](forms::Window& w) {
        click(w, "超级按钮_接受");
        click(w, "超级按钮_退出");
    });
    EXPECT_EQ(stateOf(assignment), "被终止");
}

TEST_F(Cluster, ACompletionRequestLosesToATerminationCertifiedFirstAndIsAnnouncedOnce) {
    const long long task = addTask();
    const long long assignment = addAssignment(task, "未完成");
    terminateBeforeTheCommit(assignment);
    auto& s = module::state();
    s.当前信件类型 = "完成申请";
    s.信件窗口模式 = module::LetterMode::newLetter;
    s.当前信件接收人 = "0001";
    s.当前信件任务编号 = std::to_string(task);
    expectBox("任务当前为“被终止”，状态未改变");
    observer.onWindow("任务信件", [](forms::Window& w) {
        type(w, "编辑框_标题", "已完成");
        type(w, "编辑框_内容", "请审核");
        click(w, "超级按钮_发送");
        if (!w.destroyed()) click(w, "超级按钮_退出");
    });
    reading::显示任务信件();
    EXPECT_EQ(stateOf(assignment), "被终止");
    // The letter of the repeat, without its state change; the failed attempt left none.
    EXPECT_EQ(db->count("zg_rwxj"), 1);
    EXPECT_EQ(notifications.size(), 1u);
}

} // namespace
