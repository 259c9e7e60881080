// Publishing a task: the task row, one assignment per recipient in one transaction, the log
// reports and the notification; and updating a task's content.
#include "IssuingFixture.h"

#include <algorithm>

namespace {

using namespace issuing_tests;
using forms::IDOK;

struct Notification {
    std::string recipients, headline, detail, module;
    int id = 0;
};

class Publishing : public Issuing {
  protected:
    void SetUp() override {
        Issuing::SetUp();
        auto notify = suite::services().通知;
        suite::services().通知 = [this, notify](HostInt conn, const std::string& sender,
                                                const std::string& recipients, const std::string& headline,
                                                const std::string& detail, const std::string& module,
                                                const std::string& menu, int id) {
            notifications.push_back({recipients, headline, detail, module, id});
            EXPECT_EQ(sender, "0001");
            EXPECT_EQ(menu, "0701");
            notify(conn, sender, recipients, headline, detail, module, menu, id);
        };
    }

    // Publishes through the editor with the pickers' answers; the message the editor ends with.
    std::string publish(const std::string& departments, const std::string& persons,
                        const std::string& title = "标题", const std::string& content = "内容") {
        openEditor(1, [&](forms::Window& w) {
            if (!departments.empty()) {
                observer.answerDialog("添加人员", departments);
                headless::click(w, "超级按钮_添加部门");
            }
            if (!persons.empty()) {
                observer.answerDialog("添加人员", persons);
                headless::click(w, "超级按钮_添加职工");
            }
            headless::type(w, "编辑框_任务标题", title);
            headless::type(w, "编辑框_任务内容", content);
            headless::pickDate(w, "日期框_生效日期", {2030, 1, 15});
            headless::pickDate(w, "日期框_终止日期", {2030, 3, 1});
            observer.answerNext(IDOK);
            headless::click(w, "超级按钮_修改发送");
            if (!w.destroyed()) headless::click(w, "超级按钮_退出");
        });
        return shown.empty() ? std::string() : shown.back().first;
    }

    std::vector<std::string> assignments() {
        auto employees =
            column("SELECT CONCAT(职工编号, ' ', 任务编号, ' ', 是否查看, ' ', 任务状态) FROM zg_rwsp");
        std::sort(employees.begin(), employees.end());
        return employees;
    }
    std::string taskRow() {
        return db->scalar("SELECT CONCAT_WS('|', 发送人编号, 接收部门编号, 接收人编号, 创建时间, 发布时间, "
                          "生效日期, 终止日期, "
                          "任务标题, 任务内容) FROM zg_rwnr");
    }
    static std::vector<std::string> sorted(const std::string& recipientText) {
        std::vector<std::string> numbers;
        for (std::size_t start = 0, comma; (comma = recipientText.find(',', start)) != std::string::npos;
             start = comma + 1)
            numbers.push_back(recipientText.substr(start, comma - start));
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }

    std::vector<Notification> notifications;
};

TEST_F(Publishing, DepartmentsOnlyReachTheirOwnMembers) {
    // 华东分公司 (id 2) holds 0005 itself; 销售部 below it is not included.
    ASSERT_EQ(publish("2,4,", ""), "001_007_00026");
    EXPECT_EQ(taskRow(),
              "0001|,0101,0102,||2030-01-15 10:00:00|2030-01-15 10:00:00|2030-1-15|2030-3-1|标题|内容");
    const std::string id = db->scalar("SELECT id FROM zg_rwnr");
    EXPECT_EQ(assignments(),
              (std::vector<std::string>{"0001 " + id + " 假 未阅读", "0004 " + id + " 假 未阅读",
                                        "0005 " + id + " 假 未阅读"}));
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_EQ(sorted(notifications[0].recipients), (std::vector<std::string>{"0001", "0004", "0005"}));
    EXPECT_EQ(notifications[0].headline, "您有新的任务通知，请查阅任务通知。");
    EXPECT_EQ(notifications[0].detail, "任务标题：标题");
    EXPECT_EQ(notifications[0].module, "007");
    EXPECT_EQ(std::to_string(notifications[0].id), id);
}

TEST_F(Publishing, EmployeesOnlyAndAnEmployeeChosenTwiceGetsOneAssignment) {
    ASSERT_EQ(publish("", "0002,0004,0002,"), "001_007_00026");
    EXPECT_EQ(db->scalar("SELECT CONCAT('[', 接收部门编号, '][', 接收人编号, ']') FROM zg_rwnr"),
              "[][,0002,0004,0002,]");
    EXPECT_EQ(column("SELECT 职工编号 FROM zg_rwsp ORDER BY 职工编号"),
              (std::vector<std::string>{"0002", "0004"}));
    EXPECT_EQ(sorted(notifications.at(0).recipients), (std::vector<std::string>{"0002", "0004"}));
}

TEST_F(Publishing, MemberChosenAlsoIndividuallyIsAssignedAndNotifiedOnce) {
    ASSERT_EQ(publish("3,", "0002,0004,"), "001_007_00026");
    EXPECT_EQ(column("SELECT 职工编号 FROM zg_rwsp ORDER BY 职工编号"),
              (std::vector<std::string>{"0002", "0003", "0004"}));
    EXPECT_EQ(sorted(notifications.at(0).recipients), (std::vector<std::string>{"0002", "0003", "0004"}));
}

TEST_F(Publishing, MemberlessDepartmentGivesATaskWithoutAssignmentsAndTwoInsertReports) {
    ASSERT_EQ(publish("5,", ""), "001_007_00026");
    EXPECT_EQ(db->count("zg_rwnr"), 1);
    EXPECT_EQ(db->count("zg_rwsp"), 0);
    const std::string id = db->scalar("SELECT id FROM zg_rwnr");
    const auto reports = logReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(
        reports[0],
        "00001 zg_rwnr|INSERT INTO zg_rwnr (发送人编号, 接收部门编号, 接收人编号, 创建时间, 发布时间, "
        "生效日期, 终止日期, "
        "任务标题, 任务内容) VALUES ('0001', ',0502,', '', '2030-01-15 10:00:00', '2030-01-15 10:00:00', "
        "'2030-1-15', '2030-3-1', '标题', '内容')");
    EXPECT_EQ(reports[1],
              "00001 zg_rwsp|INSERT INTO zg_rwsp (职工编号, 任务编号, 是否查看, 任务状态) VALUES ('', '" +
                  id + "', '假', '未阅读')");
    EXPECT_EQ(notifications.at(0).recipients, "");
}

TEST_F(Publishing, QuoteAndBackslashAreStoredAsTypedAndEscapedForTheNotification) {
    ASSERT_EQ(publish("", "0002,", "It's a \\ test", "C:\\dir 'x'"), "001_007_00026");
    EXPECT_EQ(db->scalar("SELECT 任务标题 FROM zg_rwnr"), "It's a \\ test");
    EXPECT_EQ(db->scalar("SELECT 任务内容 FROM zg_rwnr"), "C:\\dir 'x'");
    EXPECT_EQ(db->count("zg_rwsp"), 1);
    EXPECT_EQ(notifications.at(0).detail, "任务标题：It''s a \\\\ test");
}

TEST_F(Publishing, FailingAssignmentAfterGoodOnesLeavesNothingAndNobodyIsNotified) {
    // The third assignment insert of the session fails, whatever order the recipients come in.
    db->exec("CREATE TRIGGER third_assignment_fails BEFORE INSERT ON zg_rwsp FOR EACH ROW BEGIN "
             "SET @assignments = IFNULL(@assignments, 0) + 1; "
             "IF @assignments = 3 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END");
    EXPECT_EQ(publish("3,4,", ""), "001_007_00027");
    EXPECT_EQ(db->count("zg_rwnr"), 0);
    EXPECT_EQ(db->count("zg_rwsp"), 0);
    EXPECT_TRUE(notifications.empty());
    const auto reports = logReports();
    ASSERT_EQ(reports.size(), 1u) << "the reports made inside the transaction went with it";
    EXPECT_TRUE(reports[0].starts_with("00002 zg_rwsp|INSERT INTO zg_rwsp")) << reports[0];
}

TEST_F(Publishing, ALargeDepartmentIsAssignedInFewStatementsAndAFailureInTheLastUndoesThemAll) {
    // 3,000 members of 空部门 (900001...903000): more than one statement's worth of assignments.
    db->exec(
        "INSERT INTO personnel_file (员工编号, 姓名, 所属部门) WITH RECURSIVE d (i) AS (SELECT 0 UNION "
        "ALL SELECT i + 1 FROM d WHERE i < 9), n (i) AS (SELECT a.i + 10 * b.i + 100 * c.i + 1000 * e.i + 1 "
        "FROM d a, d b, d c, d e) SELECT 900000 + i, CONCAT('员工', i), '0502' FROM n WHERE i <= 3000");
    int assignmentInserts = 0;
    auto execute = suite::services().执行语句;
    suite::services().执行语句 = [&](HostInt conn, const std::string& sql) {
        if (sql.starts_with("INSERT INTO zg_rwsp")) ++assignmentInserts;
        return execute(conn, sql);
    };

    // The 3,000th row of the session is the publication's last: the statements before it went in.
    db->exec("CREATE TRIGGER last_assignment_fails BEFORE INSERT ON zg_rwsp FOR EACH ROW BEGIN "
             "SET @assignments = IFNULL(@assignments, 0) + 1; "
             "IF @assignments = 3000 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END");
    EXPECT_EQ(publish("5,", ""), "001_007_00027");
    EXPECT_GT(assignmentInserts, 1);
    EXPECT_EQ(db->count("zg_rwnr"), 0);
    EXPECT_EQ(db->count("zg_rwsp"), 0);
    EXPECT_TRUE(notifications.empty());

    db->exec("DROP TRIGGER last_assignment_fails");
    assignmentInserts = 0;
    ASSERT_EQ(publish("5,", ""), "001_007_00026");
    EXPECT_GT(assignmentInserts, 1);
    EXPECT_LT(assignmentInserts, 10);
    EXPECT_EQ(db->scalar("SELECT CONCAT(COUNT(*), ' ', COUNT(DISTINCT 职工编号), ' ', MIN(职工编号), ' ', "
                         "MAX(职工编号), ' ', COUNT(DISTINCT 任务编号)) FROM zg_rwsp WHERE 是否查看 = '假' "
                         "AND 任务状态 = '未阅读'"),
              "3000 3000 900001 903000 1");
    EXPECT_EQ(sorted(notifications.at(0).recipients).size(), 3000u);
}

TEST_F(Publishing, NotificationComesAfterTheCommit) {
    std::string visibleElsewhere;
    auto notify = suite::services().通知;
    suite::services().通知 = [&](HostInt conn, const std::string& sender, const std::string& recipients,
                                 const std::string& headline, const std::string& detail,
                                 const std::string& module, const std::string& menu, int id) {
        visibleElsewhere = scalarElsewhere("SELECT COUNT(*) FROM zg_rwsp");
        notify(conn, sender, recipients, headline, detail, module, menu, id);
    };
    ASSERT_EQ(publish("", "0002,0003,"), "001_007_00026");
    EXPECT_EQ(visibleElsewhere, "2");
}

TEST_F(Publishing, TaskIdComesFromTheInsertEvenWhenAnIdenticalTaskAppearsMeanwhile) {
    // Another host publishes the same title and content right after our task row went in.
    auto execute = suite::services().执行语句;
    suite::services().执行语句 = [&](HostInt conn, const std::string& sql) {
        const int result = execute(conn, sql);
        if (sql.starts_with("INSERT INTO zg_rwnr"))
            runElsewhere(
                "INSERT INTO zg_rwnr (发送人编号, 任务标题, 任务内容) VALUES ('0001', 'same', 'same')");
        return result;
    };
    ASSERT_EQ(publish("", "0002,", "same", "same"), "001_007_00026");
    const auto ids = column("SELECT id FROM zg_rwnr ORDER BY id");
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(column("SELECT 任务编号 FROM zg_rwsp"), std::vector<std::string>{ids[0]});
    EXPECT_EQ(std::to_string(notifications.at(0).id), ids[0]);
}

TEST_F(Publishing, UpdateRewritesOnlyTheFourContentColumns) {
    const long long id =
        task("旧", ",0301,", ",0004,", {{"0002", "待审核"}, {"0003", "被终止"}, {"0004", "未阅读"}});
    const std::string before =
        db->scalar("SELECT CONCAT_WS('|', 发送人编号, 接收部门编号, 接收人编号, 创建时间, 发布时间) "
                   "FROM zg_rwnr");
    const auto assignmentsBefore = assignments();
    openEditor(
        2,
        [&](forms::Window& w) {
            headless::type(w, "编辑框_任务标题", "新标题");
            headless::type(w, "编辑框_任务内容", "新内容");
            headless::pickDate(w, "日期框_生效日期", {2030, 1, 16});
            headless::pickDate(w, "日期框_终止日期", {2030, 12, 31});
            observer.answerNext(IDOK);
            headless::click(w, "超级按钮_修改发送");
            EXPECT_TRUE(w.destroyed());
        },
        id);
    EXPECT_EQ(shown.back().first, "001_007_00028");
    EXPECT_EQ(db->scalar("SELECT CONCAT_WS('|', 生效日期, 终止日期, 任务标题, 任务内容) FROM zg_rwnr"),
              "2030-1-16|2030-12-31|新标题|新内容");
    EXPECT_EQ(
        db->scalar(
            "SELECT CONCAT_WS('|', 发送人编号, 接收部门编号, 接收人编号, 创建时间, 发布时间) FROM zg_rwnr"),
        before);
    EXPECT_EQ(assignments(), assignmentsBefore);
    EXPECT_TRUE(notifications.empty());
    EXPECT_EQ(logReports(),
              std::vector<std::string>{"00003 zg_rwnr|UPDATE zg_rwnr SET 生效日期 = '2030-1-16', 终止日期 = "
                                       "'2030-12-31', 任务标题 = '新标题', 任务内容 = '新内容' WHERE id = " +
                                       std::to_string(id)});
}

TEST_F(Publishing, FailedUpdateIsRolledBackAndReported) {
    const long long id = task("旧", "", ",0004,");
    db->exec("CREATE TRIGGER no_updates BEFORE UPDATE ON zg_rwnr FOR EACH ROW SIGNAL SQLSTATE '45000'");
    openEditor(
        2,
        [&](forms::Window& w) {
            headless::type(w, "编辑框_任务标题", "新标题");
            headless::pickDate(w, "日期框_生效日期", {2030, 1, 16});
            observer.answerNext(IDOK);
            headless::click(w, "超级按钮_修改发送");
            EXPECT_FALSE(w.destroyed());
            headless::click(w, "超级按钮_退出");
        },
        id);
    EXPECT_EQ(shown.back().first, "001_007_00029");
    EXPECT_EQ(db->scalar("SELECT 任务标题 FROM zg_rwnr"), "旧");
    const auto reports = logReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].starts_with("00004 zg_rwnr|UPDATE zg_rwnr SET")) << reports[0];
}

} // namespace
