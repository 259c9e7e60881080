// taskhost --remind as a daily timer runs it: twice on the same day, and what reached the
// notification table and the record of reminders in the database.
#include "support/TestDatabase.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {

// The date the given number of days from the server's today, in the stored form.
std::string dayFromToday(testing_support::TestDatabase& db, int days) {
    return db.scalar("SELECT DATE_FORMAT(CURDATE() + INTERVAL " + std::to_string(days) + " DAY, '%Y-%c-%e')");
}

int remind(testing_support::TestDatabase& db) {
    const std::string command = std::string(TASKHOST) + " --module " + TASK_DISPATCH_LIBRARY +
                                " --defaults-file '" + std::getenv("TASK_TEST_DEFAULTS_FILE") +
                                "' --database " + db.name() + " --remind 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        output += buffer.data();
    const int status = pclose(pipe);
    EXPECT_EQ(output, "");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Remind, SendsEachReminderOnceADayToTheRecipientsAndOneSummaryPerIssuer) {
    testing_support::TestDatabase db;
    db.load("db/suite_demo.sql");
    db.exec("INSERT INTO personnel_file (id, 员工编号, 姓名, 所属部门) VALUES (1, '0001', '张伟', '3'), "
            "(2, '0002', '王芳', '5'), (3, '0003', '李娜', '3')");
    // 1 ends tomorrow, 2 in three days (beyond the default of one day), 3 ended last week, 4 ends
    // today but is completed, 5 has no end date, 6 ended and is another issuer's, 7 has an end date
    // that is no date (written by another program), which must not stop the run.
    const std::pair<int, std::string> tasks[] = {{1, dayFromToday(db, 1)},
                                                 {2, dayFromToday(db, 3)},
                                                 {3, dayFromToday(db, -7)},
                                                 {4, dayFromToday(db, 0)},
                                                 {5, ""},
                                                 {6, dayFromToday(db, -1)}};
    for (const auto& [id, end] : tasks)
        db.exec("INSERT INTO zg_rwnr (id, 发送人编号, 接收部门编号, 接收人编号, 创建时间, 发布时间, "
                "生效日期, 终止日期, "
                "任务标题, 任务内容) VALUES (" +
                std::to_string(id) + ", '" + (id == 6 ? "0003" : "0001") +
                "', '', ',0002,0003,', '2026-1-1 8:0:0', " + "'2026-1-1 8:0:0', '2026-1-1', '" + end +
                "', '任务" + std::to_string(id) + "', '内容')");
    db.exec("INSERT INTO zg_rwsp (职工编号, 任务编号, 是否查看, 任务状态) VALUES "
            "('0002', '1', '真', '未完成'), ('0003', '1', '真', '待审核'), ('0002', '2', '真', '未完成'), "
            "('0002', '3', '假', '未阅读'), ('0003', '3', '真', '被终止'), ('0002', '4', '真', '已完成'), "
            "('0002', '5', '真', '未完成'), ('0002', '6', '真', '拒绝中'), ('0002', '7', '真', '未完成')");

    ASSERT_EQ(remind(db), 0);
    const std::string notifications =
        "SELECT GROUP_CONCAT(CONCAT(sender, '>', recipients, ' ', detail) ORDER BY id SEPARATOR '\\n') FROM "
        "suite_notifications";
    EXPECT_EQ(db.scalar(notifications), "0001>0002, 任务标题：任务1，终止日期：" + dayFromToday(db, 1) +
                                            "\n"
                                            "0001>0003, 任务标题：任务1，终止日期：" +
                                            dayFromToday(db, 1) +
                                            "\n"
                                            "0001>0001, 逾期未完成 1 项：任务3（终止日期 " +
                                            dayFromToday(db, -7) +
                                            "：王芳）\n"
                                            "0003>0003, 逾期未完成 1 项：任务6（终止日期 " +
                                            dayFromToday(db, -1) + "：王芳）");
    EXPECT_EQ(db.count("suite_task_reminders WHERE reminded_on = CURDATE()"), 4);

    ASSERT_EQ(remind(db), 0);
    EXPECT_EQ(db.count("suite_notifications"), 4) << "the second run of the day sends nothing";
    EXPECT_EQ(db.count("suite_task_reminders"), 4);

    // Three days ahead: task 2 is now due; tasks 1 were reminded today already.
    db.exec("INSERT INTO suite_configuration (config_group, config_key, value) VALUES ('007', "
            "'任务提醒天数', '3')");
    ASSERT_EQ(remind(db), 0);
    EXPECT_EQ(db.count("suite_notifications"), 5);
    EXPECT_EQ(db.scalar("SELECT detail FROM suite_notifications ORDER BY id DESC LIMIT 1"),
              "任务标题：任务2，终止日期：" + dayFromToday(db, 3));
}

} // namespace
