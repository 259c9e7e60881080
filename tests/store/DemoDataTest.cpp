// The demo database loads repeatedly and its rows hang together the way the module expects.
#include "support/TestDatabase.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using testing_support::TestDatabase;

TEST(DemoData, LoadsTwiceAndHangsTogether) {
    if (!std::filesystem::exists(std::string(TASK_SOURCE_DIR) + "/db/suite_demo.sql"))
        GTEST_SKIP() << "db/suite_demo.sql is not there yet";
    TestDatabase db;
    const char* files[] = {"db/schema.sql", "db/suite_schema.sql", "db/demo_data.sql", "db/suite_demo.sql"};
    for (const char* f : files)
        ASSERT_NO_THROW(db.load(f)) << f;
    const long long assignments = db.count("zg_rwsp"), letters = db.count("zg_rwxj");
    for (const char* f : files)
        ASSERT_NO_THROW(db.load(f)) << f;
    EXPECT_EQ(db.count("zg_rwsp"), assignments);
    EXPECT_EQ(db.count("zg_rwxj"), letters);

    EXPECT_GE(db.count("personnel_file"), 40);
    EXPECT_EQ(db.count("personnel_file WHERE 员工编号 IN ('0001', '0002')"), 2);
    // Three levels of departments.
    EXPECT_GT(
        db.count(
            "personmanage_sort a JOIN personmanage_sort b ON b.类别编号 = a.上级编号 AND b.分类项 = 'bm' "
            "JOIN personmanage_sort c ON c.类别编号 = b.上级编号 AND c.分类项 = 'bm' "
            "WHERE a.分类项 = 'bm' AND c.上级编号 = '0'"),
        0);
    EXPECT_EQ(db.scalar("SELECT COUNT(DISTINCT 任务状态) FROM zg_rwsp WHERE 职工编号 = '0002'"), "8");
    EXPECT_GE(db.count("(SELECT DISTINCT s.任务状态 FROM zg_rwsp s JOIN zg_rwnr t ON t.id = s.任务编号 "
                       "WHERE t.发送人编号 = '0001') states"),
              5);
    EXPECT_EQ(db.scalar("SELECT COUNT(DISTINCT 信件类型, 发布状态) FROM zg_rwxj"), "10");

    // Only the stored texts of the module's formats.
    EXPECT_EQ(
        db.count(
            "zg_rwsp WHERE 任务状态 NOT IN "
            "('未阅读','未接受','未完成','待审核','已完成','拒绝中','已拒绝','被终止') "
            "OR NOT (是否查看 = '假' AND 任务状态 = '未阅读' OR 是否查看 = '真' AND 任务状态 <> '未阅读')"),
        0);
    EXPECT_EQ(db.count("zg_rwnr WHERE 生效日期 NOT REGEXP '^[1-9][0-9]{3}-[1-9][0-9]?-[1-9][0-9]?$' "
                       "OR 终止日期 NOT REGEXP '^[1-9][0-9]{3}-[1-9][0-9]?-[1-9][0-9]?$' "
                       "OR (接收部门编号 <> '' AND 接收部门编号 NOT REGEXP '^,([^,]+,)+$') "
                       "OR (接收人编号 <> '' AND 接收人编号 NOT REGEXP '^,([^,]+,)*$')"),
              0);
    EXPECT_EQ(db.count("zg_rwxj WHERE 时间 NOT REGEXP '^[0-9]{4}-[1-9][0-9]?-[1-9][0-9]? "
                       "([1-9]?[0-9]):([1-9]?[0-9]):([1-9]?[0-9])$' "
                       "OR (发布状态 = '已发送' AND 信件标题 NOT LIKE CONCAT(信件类型, '：%')) "
                       "OR 发布状态 NOT IN ('已发送', '未发送')"),
              0);

    // Links: letters to assignments, assignments to tasks and employees, and every recipient one
    // that the task's lists name (personally or through his department).
    EXPECT_EQ(db.count("zg_rwxj x LEFT JOIN zg_rwsp s ON s.编号 = x.任务编号 WHERE s.编号 IS NULL"), 0);
    EXPECT_EQ(db.count("zg_rwsp s LEFT JOIN zg_rwnr t ON t.id = s.任务编号 "
                       "LEFT JOIN personnel_file p ON p.员工编号 = s.职工编号 "
                       "WHERE t.id IS NULL OR p.id IS NULL "
                       "OR NOT (t.接收人编号 LIKE CONCAT('%,', s.职工编号, ',%') "
                       "OR (p.所属部门 <> '' AND t.接收部门编号 LIKE CONCAT('%,', p.所属部门, ',%')))"),
              0);
    // Recipients write reports and requests to the issuer; the issuer writes the replies.
    EXPECT_EQ(db.count("zg_rwxj x JOIN zg_rwsp s ON s.编号 = x.任务编号 JOIN zg_rwnr t ON t.id = s.任务编号 "
                       "WHERE NOT ((x.发送人编号 = s.职工编号 AND x.接收人编号 = t.发送人编号 "
                       "AND x.信件类型 IN ('任务汇报', '拒绝申请', '完成申请')) "
                       "OR (x.发送人编号 = t.发送人编号 AND x.接收人编号 = s.职工编号 "
                       "AND x.信件类型 IN ('汇报回复', '拒绝回复')))"),
              0);
    EXPECT_EQ(
        db.count("(SELECT 任务编号 FROM zg_rwsp GROUP BY 任务编号, 职工编号 HAVING COUNT(*) > 1) twice"), 0);
}

} // namespace
