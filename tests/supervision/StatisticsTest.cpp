// The supervision figures: per task, and per department and employee for a period.
#include "supervision/Statistics.h"
#include "supervision/SupervisionFixture.h"

namespace {

using namespace supervision_tests;

class Statistics : public Supervision {};

TEST_F(Statistics, TaskCompletionCountsEachTasksAssignmentsByState) {
    const long long late = task(
        "过期", "", "",
        {{"0001", "未完成"}, {"0002", "已完成"}, {"0003", "被终止"}, {"0004", "拒绝中"}, {"0005", "已拒绝"}},
        "0001", "2020-1-5");
    const long long open = task("未到期", "", "", {{"0002", "未阅读"}, {"0003", "已完成"}}, "0001", "");
    const long long none = task("无人", "", "", {});
    const auto figures = supervision::taskCompletion({late, open, none, 999999});
    ASSERT_EQ(figures.size(), 2u) << "tasks without assignments are absent";
    const auto& a = figures.at(late);
    EXPECT_EQ((std::vector<int>{a.total, a.completed, a.refused, a.terminated, a.open, a.overdue}),
              (std::vector<int>{5, 1, 1, 1, 2, 2}));
    const auto& b = figures.at(open);
    EXPECT_EQ((std::vector<int>{b.total, b.completed, b.open, b.overdue}), (std::vector<int>{2, 1, 1, 0}));
}

} // namespace
