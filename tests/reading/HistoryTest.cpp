// An assignment's whole road through the operations alone, without a window: published, read,
// accepted, requested by a letter, approved. Its history then comes from the journal and the letters,
// with the times of the changes, also when the suite's operation log holds nothing.
#include "base/State.h"
#include "issuing/IssuingFixture.h"
#include "operations/Assignments.h"
#include "operations/Decisions.h"
#include "operations/Letters.h"
#include "operations/Publication.h"
#include "reading/AssignmentHistory.h"
#include "support/ModuleHarness.h"

namespace {

class History : public testing_support::ModuleHarness {
  protected:
    void SetUp() override {
        ModuleHarness::SetUp();
        db->exec(issuing_tests::company);
        signIn("0002"); // the history window reads on the module's connection
    }
    suite::Actor as(const std::string& employee) { return {db->handle(), employee, "0701"}; }
};

TEST_F(History, ShowsEveryStepFromTheJournalWithItsTimeWhenTheOperationLogIsEmpty) {
    using suite::Outcome;
    operations::NewTask task{"2030-1-15", "2030-3-1", "季度总结", "写季度总结"};
    task.职工员工编号 = {"0002"};
    const auto published = operations::publishTask(as("0001"), task);
    ASSERT_EQ(published.outcome, Outcome::stored);
    const std::string taskId = std::to_string(published.taskId);
    const auto assignment = reading::assignmentOf("0002", published.taskId);
    ASSERT_TRUE(assignment);

    EXPECT_EQ(operations::markRead(as("0002"), published.taskId), Outcome::stored);
    EXPECT_EQ(operations::acceptTask(as("0002"), published.taskId), Outcome::stored);
    EXPECT_EQ(operations::acceptTask(as("0002"), published.taskId), Outcome::conflict) << "accepted already";
    const auto written = operations::writeLetter(as("0002"), {"0001", std::to_string(*assignment), taskId,
                                                              "完成申请", "写好了", "见附件", "季度总结",
                                                              operations::LetterWriting::send});
    EXPECT_EQ(written.outcome, Outcome::stored);
    EXPECT_TRUE(written.stateKept.empty());
    EXPECT_EQ(operations::决定分配(as("0001"), *assignment, operations::决定::审核通过).result,
              operations::决定结果::已执行);
    EXPECT_EQ(db->scalar("SELECT 任务状态 FROM zg_rwsp WHERE 编号 = " + std::to_string(*assignment)),
              "已完成");
    // The request's journal row names its letter.
    EXPECT_EQ(db->scalar("SELECT letter_id FROM zg_rwsp_journal WHERE cause = 'requested'"),
              db->scalar("SELECT MAX(编号) FROM zg_rwxj"));

    db->exec("DELETE FROM suite_operation_log");
    const auto history = reading::读取分配历史(*assignment);
    ASSERT_TRUE(history);
    std::vector<std::string> events, times;
    for (const auto& e : history->events) {
        events.push_back(e.event + "|" + e.detail + "|" + e.actor);
        times.push_back(e.time);
    }
    EXPECT_EQ(events,
              (std::vector<std::string>{"发布任务|季度总结|张三", "阅读任务|状态改为未接受|王芳",
                                        "接受任务|状态改为未完成|王芳", "申请完成|状态改为待审核|王芳",
                                        "完成申请|完成申请：写好了|王芳", "审核通过|状态改为已完成|张三"}));
    // Each change at the time the journal holds for it.
    const std::string journalTimes =
        db->scalar("SELECT GROUP_CONCAT(DATE_FORMAT(changed_at, '%Y-%m-%d %H:%i:%s') ORDER BY id) FROM "
                   "zg_rwsp_journal WHERE cause <> 'published'");
    EXPECT_EQ(journalTimes, times[1] + "," + times[2] + "," + times[3] + "," + times[5]);
}

} // namespace
