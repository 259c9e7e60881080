// The supervision figures: per task, and per department and employee for a period.
#include "supervision/Statistics.h"
#include "supervision/StatisticsWindow.h"
#include "supervision/SupervisionFixture.h"

#include "platform/ui/headless/Headless.h"

#include <cstdlib>
#include <string>

namespace {

using namespace supervision_tests;

// Fixture with five tasks whose assignments differ in state, issuer, end date and publication, so
// that the counters of a figure line can be told apart.
class Statistics : public Supervision {
  protected:
    // January 2030: task A ends on the 20th (王芳 approved on that day, 李四 three days late, 赵六 before
    // the journal, 周七 terminated); B has no end date (王芳 approved, 赵六 open); C ended in 2026
    // (李四 open and overdue, 赵六 refused); D is another issuer's; E is published in March.
    void SetUp() override {
        Supervision::SetUp();
        // The issuer without the supervision right, which a test grants where it needs it.
        db->exec("REPLACE INTO suite_permissions (employee, menu, rights) VALUES ('0001', '0701', '01,02,')");
        // The order of the task() calls matters: a later test names these tasks by the ids 1 to 5,
        // so a further task belongs after E.
        const long long a = task(
            "A", "", "", {{"0002", "已完成"}, {"0003", "已完成"}, {"0004", "已完成"}, {"0005", "被终止"}},
            "0001", "2030-1-20");
        // Approved in the evening of the end date and still on time: the comparison goes by day,
        // not by hour.
        journal(assignment(a, "0002"), "approved", "待审核", "已完成", "'2030-01-20 18:00:00'");
        // From the 20th to the 23rd gives the 3 delay days expected below. 0004 is completed as
        // well but gets no journal line, so it counts under noTime.
        journal(assignment(a, "0003"), "approved", "待审核", "已完成", "'2030-01-23 08:00:00'");
        const long long b = task("B", "", "", {{"0002", "已完成"}, {"0004", "未完成"}}, "0001", "");
        // The approval falls in February, yet it counts in January's figures, because the period
        // selects tasks by publication or end date and not by the day of approval.
        journal(assignment(b, "0002"), "approved", "待审核", "已完成", "'2030-02-10 08:00:00'");
        task("C", "", "", {{"0003", "未完成"}, {"0004", "已拒绝"}}, "0001", "2026-12-1");
        task("D", "", "", {{"0002", "未完成"}}, "0003", "2030-2-5");
        const long long e = task("E", "", "", {{"0002", "未完成"}});
        // Moves E out of January, so that a query which ignored the period would count one
        // assignment too many.
        db->exec("UPDATE zg_rwnr SET 发布时间 = '2030-03-01 08:00:00' WHERE id = " + std::to_string(e));
    }
    // The basis is left at its default, which selects by publication date. While wholeCompany is
    // not set, the viewer limits the figures to the tasks that employee issued.
    static supervision::StatisticsQuery january() {
        supervision::StatisticsQuery q;
        q.from = "2030-01-01";
        q.to = "2030-01-31";
        q.viewer = "0001";
        return q;
    }
    // key name dispatched/completed/onTime/late/noTime/open/overdue/refused/terminated delay rates
    static std::string text(const supervision::FigureLine& l) {
        std::string t = l.key + " " + l.name;
        // The counters are tied together: completed = onTime + late + noTime, and dispatched =
        // completed + open + refused + terminated. Overdue is a part of open and not added again.
        // The total below shows it: 8 = 4 + 2 + 1 + 1.
        for (int n : {l.dispatched, l.completed, l.onTime, l.late, l.noTime, l.open, l.overdue, l.refused,
                      l.terminated})
            t += " " + std::to_string(n);
        // A dash stands for a rate with nothing to divide by. The average delay is in days but
        // goes through the same formatting, so "3.0%" here means three days.
        return t + " " + std::to_string(l.delayDays) + " " + supervision::percentText(l.completionRate()) +
               " " + supervision::percentText(l.onTimeRate()) + " " +
               supervision::percentText(l.averageDelay());
    }
    // The total goes last, which is why the tests read it with back().
    static std::vector<std::string> texts(const supervision::StatisticsResult& r) {
        std::vector<std::string> out;
        for (const auto& l : r.lines)
            out.push_back(text(l));
        out.push_back(text(r.total));
        return out;
    }
};

TEST_F(Statistics, RatesPerDepartmentFromTheJournalWithTheTotal) {
    using Lines = std::vector<std::string>;
    auto q = january();
    const auto mine = supervision::统计督办(q);
    ASSERT_TRUE(mine);
    // In 销售部, 王芳 has A and B, 李四 A and C: 3 of 4 completed gives 75.0%. The on-time rate divides
    // by the completions with a known time only, 2 of 3 giving 66.7%, so 财务部 with its single
    // untimed one shows a dash.
    EXPECT_EQ(texts(*mine), (Lines{"0101 华东分公司 1 0 0 0 0 0 0 0 1 0 0.0% — —",
                                   "0102 财务部 3 1 0 0 1 1 0 1 0 0 33.3% — —",
                                   "0301 销售部 4 3 2 1 0 1 1 0 0 3 75.0% 66.7% 3.0%",
                                   " 合计 8 4 2 1 1 2 1 1 1 3 50.0% 66.7% 3.0%"}))
        << "on the end date is on time, no end date is on time, before the journal is no time";
    // Counts the same assignments straight from the tables, as a check that does not depend on the
    // statistics code. Publication dates are stored without leading zeros here, hence the pattern
    // '2030-1-%'.
    EXPECT_EQ(mine->total.dispatched,
              std::stoi(db->scalar("SELECT COUNT(*) FROM zg_rwsp s JOIN zg_rwnr n ON n.id = s.任务编号 WHERE "
                                   "n.发送人编号 = '0001' AND n.发布时间 LIKE '2030-1-%'")));

    q.wholeCompany = true;
    // D comes in with one open assignment: 9 dispatched, 3 open, and 4 of 9 completed is 44.4%.
    EXPECT_EQ(texts(*supervision::统计督办(q)).back(), " 全公司 9 4 2 1 1 3 1 1 1 3 44.4% 66.7% 3.0%")
        << "with the right: every issuer's tasks";

    // By end date only A remains, since B has none, C ended in 2026 and D ends in February. Its
    // two timed completions, one of them late, make 50.0%.
    q.basis = supervision::PeriodBasis::endDate;
    EXPECT_EQ(texts(*supervision::统计督办(q)), (Lines{"0101 华东分公司 1 0 0 0 0 0 0 0 1 0 0.0% — —",
                                                       "0102 财务部 1 1 0 0 1 0 0 0 0 0 100.0% — —",
                                                       "0301 销售部 2 2 1 1 0 0 0 0 0 3 100.0% 50.0% 3.0%",
                                                       " 全公司 4 3 1 1 1 0 0 0 1 3 75.0% 50.0% 3.0%"}));
}

TEST_F(Statistics, PerEmployeeOfOneDepartmentAndTheAssignmentsBehindALine) {
    auto q = january();
    q.departments = {"0301"};
    q.byEmployee = true;
    const auto people = supervision::统计督办(q);
    ASSERT_TRUE(people);
    // With byEmployee the key of a line is the employee number instead of the department's.
    EXPECT_EQ(texts(*people), (std::vector<std::string>{"0002 王芳 2 2 2 0 0 0 0 0 0 0 100.0% 100.0% —",
                                                        "0003 李四 2 1 0 1 0 1 1 0 0 3 50.0% 0.0% 3.0%",
                                                        " 合计 4 3 2 1 0 1 1 0 0 3 75.0% 66.7% 3.0%"}));
    std::vector<std::string> behind;
    // The key of a figure line leads to the assignments counted in it: the two rows match the 2
    // dispatched for 0003 above, under the same query.
    for (const auto& a : supervision::统计明细(q, "0003"))
        behind.push_back(a.title + " " + a.name + " " + a.department + " " + a.state + " " + a.category);
    EXPECT_EQ(behind,
              (std::vector<std::string>{"A 李四 销售部 已完成 逾期完成", "C 李四 销售部 未完成 逾期未完成"}));
}

TEST_F(Statistics, AnAssignmentCountsInTheDepartmentItWasMadeIn) {
    auto q = january();
    q.wholeCompany = true;
    const auto before = supervision::统计督办(q);
    ASSERT_TRUE(before);
    // Changes the personnel file alone. The figures stay equal because they go by the department
    // kept for the assignment, not by the one the employee has now.
    db->exec("UPDATE personnel_file SET 所属部门 = '0102' WHERE 员工编号 = '0003'");
    EXPECT_EQ(texts(*supervision::统计督办(q)), texts(*before)) << "a move does not rewrite January";
    task("G", "", "", {{"0003", "未完成"}});
    const auto after = supervision::统计督办(q);
    ASSERT_TRUE(after);
    std::vector<int> dispatched;
    for (const auto* figures : {&*before, &*after})
        for (const auto& l : figures->lines)
            if (l.key == "0102" || l.key == "0301") dispatched.push_back(l.dispatched);
    // The pairs are 财务部 and 销售部, before and after: 3 becomes 4 through G, and 5 stays, made of the
    // department's four assignments and D.
    EXPECT_EQ(dispatched, (std::vector<int>{3, 5, 4, 5})) << "李四's new task counts in 财务部";
}

// The figures are kept by triggers as assignments, tasks and the journal change. On a database that
// had none, the upgrade script adds them and counts what is stored; later changes go through the
// triggers; counted afresh, everything comes out the same, for whole months, parts of months and
// periods across them, from the kept counts and from the assignments alike.
TEST_F(Statistics, KeptFiguresEqualAFreshCountAfterEveryKindOfChange) {
#ifdef _WIN32
    GTEST_SKIP() << "the upgrade script runs in a Unix shell; the figures are the server's, tested on Linux";
#endif
    // Returns the script's exit status, 0 meaning success, which the assertions below rely on.
    // Only its standard output is dropped, so error messages still reach the test log.
    const auto upgrade = [this] {
        const std::string command = std::string(TASK_SOURCE_DIR) + "/db/upgrade/zg_rw_stat --defaults-file=" +
                                    std::getenv("TASK_TEST_ADMIN_DEFAULTS_FILE") + " " + db->name() +
                                    " >/dev/null";
        return std::system(command.c_str());
    };
    // Collects the figures of 5 periods, 2 bases and 3 views as one list of texts, so that two
    // states of the database can be compared with a single equality.
    const auto figures = [this] {
        std::vector<std::string> all;
        // A whole month, parts of two months, a span with whole months between partial ones, a
        // single day, and whole years.
        const std::vector<std::pair<std::string, std::string>> periods = {{"2030-01-01", "2030-01-31"},
                                                                          {"2030-01-15", "2030-02-10"},
                                                                          {"2029-12-20", "2030-03-31"},
                                                                          {"2030-01-20", "2030-01-20"},
                                                                          {"2026-01-01", "2030-12-31"}};
        for (const auto& [from, to] : periods)
            for (auto basis : {supervision::PeriodBasis::published, supervision::PeriodBasis::endDate})
                for (int view = 0; view < 3; ++view) {
                    auto q = january();
                    q.from = from, q.to = to, q.basis = basis;
                    // View 0 is the whole company, view 1 the viewer's own tasks, view 2 one
                    // department per employee across the company.
                    q.wholeCompany = view != 1;
                    if (view == 2) q.departments = {"0301"}, q.byEmployee = true;
                    const auto result = supervision::统计督办(q);
                    // A heading before each result, so that a difference shows which query it
                    // belongs to and lines cannot shift unnoticed from one result to the next.
                    all.push_back(from + " " + to + " " + std::to_string(int(basis)) + " " +
                                  std::to_string(view));
                    for (const auto& line : result ? texts(*result) : std::vector<std::string>{"none"})
                        all.push_back(line);
                }
        return all;
    };
    // A database of the version before: none of the figures' tables, routines and triggers.
    db->exec(db->scalar(
        "SELECT GROUP_CONCAT(s SEPARATOR ';') FROM (SELECT CONCAT('DROP TRIGGER ', TRIGGER_NAME) "
        "AS s FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = DATABASE() AND TRIGGER_NAME "
        "LIKE 'zg\\_rw\\_stat\\_%' UNION ALL SELECT CONCAT('DROP ', ROUTINE_TYPE, ' ', ROUTINE_NAME) "
        "FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = DATABASE() AND ROUTINE_NAME LIKE "
        "'zg\\_rw\\_stat\\_%' UNION ALL SELECT CONCAT('DROP TABLE ', TABLE_NAME) FROM "
        "information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME LIKE "
        "'zg\\_rw\\_stat\\_%') d"));
    // Makes sure the drop worked, as the upgrade would otherwise not start from nothing. The
    // underscores are escaped because LIKE takes a bare one for any character.
    ASSERT_EQ(db->count("information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME LIKE "
                        "'zg\\_rw\\_stat%'"),
              0);
    // Written before the upgrade: 李四 finishes C late, 赵六 refuses B.
    db->exec("UPDATE zg_rwsp SET 任务状态 = '已完成' WHERE 编号 = " + std::to_string(assignment(3, "0003")));
    // There are no triggers at this point, so these changes can reach the figures only through the
    // count the upgrade makes of the stored rows.
    journal(assignment(3, "0003"), "approved", "待审核", "已完成", "'2030-01-10 08:00:00'");
    db->exec("UPDATE zg_rwsp SET 任务状态 = '已拒绝' WHERE 编号 = " + std::to_string(assignment(2, "0004")));
    ASSERT_EQ(upgrade(), 0);
    const auto upgraded = figures();
    ASSERT_EQ(upgrade(), 0);
    EXPECT_EQ(figures(), upgraded) << "a second run counts nothing twice";

    // Written after it, in strict mode: A's end moves (李四 now one day late), D is published in
    // February, E is deleted, 王芳 gets a task ending on an impossible day (counted as without an end
    // day) and 周七 an assignment of no task (counted nowhere); 赵六 finishes B.
    db->exec("UPDATE zg_rwnr SET 终止日期 = '2030-1-22' WHERE id = 1;"
             "UPDATE zg_rwnr SET 发布时间 = '2030-2-3 8:0:0' WHERE id = 4;"
             "DELETE FROM zg_rwsp WHERE 任务编号 = '5'; DELETE FROM zg_rwnr WHERE id = 5;"
             "INSERT INTO zg_rwsp (职工编号, 任务编号, 任务状态) VALUES ('0005', 'x', '未阅读')");
    // F is published in January and stays open. Its end day does not exist, so it must not come
    // out as overdue.
    task("F", "", "", {{"0002", "未完成"}}, "0001", "2030-2-31");
    db->exec("UPDATE zg_rwsp SET 任务状态 = '已完成' WHERE 编号 = " + std::to_string(assignment(2, "0004")));
    journal(assignment(2, "0004"), "approved", "待审核", "已完成", "'2030-01-31 17:00:00'");
    // A second approval of 李四's late completion of A: the last one counts, three days late.
    journal(assignment(1, "0003"), "approved", "待审核", "已完成", "'2030-01-25 08:00:00'");
    // Nothing has been counted afresh since the upgrade: these figures rest on what the triggers
    // kept up to date.
    const auto kept = figures();
    // Without a visible effect of the changes, the comparison below would prove nothing.
    EXPECT_NE(kept, upgraded);

    // Empties the kept figures but leaves the triggers in place, so the script has to rebuild
    // everything from the stored assignments, tasks and journal.
    db->exec("TRUNCATE zg_rw_stat_tasks; TRUNCATE zg_rw_stat_assignments; TRUNCATE zg_rw_stat_counts");
    ASSERT_EQ(upgrade(), 0);
    EXPECT_EQ(figures(), kept);
    auto q = january();
    q.wholeCompany = true;
    // January now holds A with four assignments, B and C with two each and F with one: 9. D has
    // moved to February and E is gone. On time are 3 of the 5 timed completions, 60.0%, and 1136 +
    // 3 = 1139 days over 2 late ones give 569.5.
    EXPECT_EQ(texts(*supervision::统计督办(q)).back(), " 全公司 9 6 3 2 1 1 0 1 1 1139 66.7% 60.0% 569.5%")
        << "C ended on 2026-12-1 and 李四 finished it on 2030-01-10, 1,136 days late; A three";
}

TEST_F(Statistics, TaskCompletionCountsEachTasksAssignmentsByState) {
    // One assignment in each of five states: 未完成 and 拒绝中 both count as open, and as overdue
    // because the end date has passed.
    const long long late = task(
        "过期", "", "",
        {{"0001", "未完成"}, {"0002", "已完成"}, {"0003", "被终止"}, {"0004", "拒绝中"}, {"0005", "已拒绝"}},
        "0001", "2020-1-5");
    const long long open = task("未到期", "", "", {{"0002", "未阅读"}, {"0003", "已完成"}}, "0001", "");
    const long long none = task("无人", "", "", {});
    // Asks for a task without assignments and for an id that no task has. Callers must expect both
    // to be missing from the map, not present with zeros.
    const auto figures = supervision::taskCompletion({late, open, none, 999999});
    ASSERT_EQ(figures.size(), 2u) << "tasks without assignments are absent";
    const auto& a = figures.at(late);
    EXPECT_EQ((std::vector<int>{a.total, a.completed, a.refused, a.terminated, a.open, a.overdue}),
              (std::vector<int>{5, 1, 1, 1, 2, 2}));
    const auto& b = figures.at(open);
    EXPECT_EQ((std::vector<int>{b.total, b.completed, b.open, b.overdue}), (std::vector<int>{2, 1, 1, 0}));
}

TEST_F(Statistics, TheWindowShowsLastMonthsFiguresAndChartAndLeadsToTheProgressOfTheirTasks) {
    using Rows = std::vector<std::string>;
    // The window proposes the month before today, so the 14th of February gives the whole of
    // January.
    headless::userActions().setToday({2030, 2, 14});
    // The first round runs without the supervision right and the second with it. The grant stays
    // in the database, so the order cannot be turned round.
    for (bool right : {false, true}) {
        if (right)
            db->exec("REPLACE INTO suite_permissions (employee, menu, rights) VALUES ('0001', '0701', "
                     "'01,02,07,')");
        observer.onWindow("督办统计", [&](forms::Window& w) {
            EXPECT_EQ(w.control("日期框_开始").text(), "2030-01-01");
            EXPECT_EQ(w.control("日期框_结束").text(), "2030-01-31");
            EXPECT_EQ(w.control("透明标签_范围").text(),
                      right ? "范围：全公司的任务（督办权限）" : "范围：本人下发的任务");
            const std::string all = right ? "9" : "8";
            // With the right, D's open assignment joins 销售部: 3 of 5 is 60.0% instead of 3 of 4.
            // The on-time rate stays, as D has no completion.
            EXPECT_EQ(rows(w, "超级列表框_统计", {0, 1, 2, 3, 4}),
                      (Rows{"华东分公司|1|0|0.0%|—", "财务部|3|1|33.3%|—",
                            "销售部|" + std::string(right ? "5" : "4") + "|3|" + (right ? "60.0%" : "75.0%") +
                                "|66.7%",
                            std::string(right ? "全公司|" : "合计|") + all + "|4|" +
                                (right ? "44.4%" : "50.0%") + "|66.7%"}));
            // The table agrees with a count of the assignments published in January.
            EXPECT_EQ(all, db->scalar(std::string("SELECT COUNT(*) FROM zg_rwsp s JOIN zg_rwnr n ON n.id = "
                                                  "s.任务编号 WHERE n.发布时间 LIKE '2030-1-%'") +
                                      (right ? "" : " AND n.发送人编号 = '0001'")));
            EXPECT_TRUE(w.get<forms::PictureBox>("图片框_图表").hasPicture());
            if (right) {
                // The handlers are nested in the order the windows open: figures, details,
                // progress. Each must be registered before the double-click that opens its window.
                observer.onWindow("督办明细", [this](forms::Window& d) {
                    EXPECT_EQ(rows(d, "超级列表框_明细", {1, 2, 5}),
                              (Rows{"王芳|A|按期完成", "王芳|B|按期完成", "王芳|D|未完成", "李四|A|逾期完成",
                                    "李四|C|逾期未完成"}));
                    observer.onWindow("接受人进度", [](forms::Window& p) {
                        // The length is in bytes: three characters of three bytes in UTF-8 and the
                        // letter C make 10.
                        EXPECT_EQ(p.control("透明标签_任务").text().substr(0, 10), "任务：C");
                        headless::click(p, "超级按钮_关闭");
                    });
                    // Row 4 is 李四's assignment of C, so the progress window must open for that
                    // task.
                    headless::doubleClickRow(d, "超级列表框_明细", 4);
                    headless::click(d, "超级按钮_关闭");
                });
                headless::doubleClickRow(w, "超级列表框_统计", 2);
            }
            headless::click(w, "超级按钮_关闭");
        });
        supervision::显示督办统计();
    }
}

TEST_F(Statistics, PerEmployeeNeedsOneDepartmentAndThePeriodAnOrder) {
    headless::userActions().setToday({2030, 2, 14});
    // The two answers are used in the order they are queued: the first by the count without a
    // department, the second by the reversed period at the end.
    observer.answerNext(forms::IDOK, "按人员统计时请选择一个部门。");
    observer.answerNext(forms::IDOK, "开始日期不能晚于结束日期。");
    observer.onWindow("督办统计", [&](forms::Window& w) {
        headless::click(w, "选择框_按人员");
        headless::click(w, "超级按钮_统计");
        headless::chooseComboItem(w, "组合框_部门", "销售部");
        headless::click(w, "超级按钮_统计");
        EXPECT_EQ(rows(w, "超级列表框_统计", {0, 1}),
                  (std::vector<std::string>{"王芳|2", "李四|2", "合计|4"}));
        // Several departments through the suite's picker (ids 3 and 4: 销售部, 财务部); a cancelled
        // picker leaves the choice as it was.
        observer.answerDialog("添加人员", "3,4,");
        headless::chooseComboItem(w, "组合框_部门", "多个部门…");
        EXPECT_EQ(w.control("透明标签_范围").text(), "范围：本人下发的任务   部门：销售部,财务部,");
        // Unticks the count per employee, which needs a single department, before counting for
        // two.
        headless::click(w, "选择框_按人员");
        headless::click(w, "超级按钮_统计");
        // The lines follow the department keys, 0102 before 0301, not the order of the picker's
        // answer.
        EXPECT_EQ(rows(w, "超级列表框_统计", {0, 1}),
                  (std::vector<std::string>{"财务部|3", "销售部|4", "合计|7"}));
        observer.answerDialog("添加人员", "");
        // Sets a single department first, so that the cancelled picker has a choice to fall back
        // to.
        headless::chooseComboItem(w, "组合框_部门", "销售部");
        headless::chooseComboItem(w, "组合框_部门", "多个部门…");
        EXPECT_EQ(w.get<forms::ComboBox>("组合框_部门")
                      .itemText(w.get<forms::ComboBox>("组合框_部门").currentIndex()),
                  "销售部");
        // The end is still the 31st of January, so this start lies after it and the count is
        // refused with the second message.
        headless::pickDate(w, "日期框_开始", {2030, 3, 1});
        headless::click(w, "超级按钮_统计");
        headless::click(w, "超级按钮_关闭");
    });
    supervision::显示督办统计();
}

} // namespace
