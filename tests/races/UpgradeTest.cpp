// The upgrades of an existing database: the one-assignment-per-recipient key (listed duplicates
// instead of a failure, the key once they are gone, again at any time), and the assignment journal
// with the application account's rights on it, without touching what is stored.
#include "store/Db.h"
#include "support/TestDatabase.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <mysql.h>
#include <string>
#include <vector>

namespace {

// Runs the script on a connection of its own; the first field of each result's first row.
std::vector<std::string> runUpgrade(testing_support::TestDatabase& db) {
    MYSQL* c = db.openAdministratorConnection();
    mysql_set_server_option(c, MYSQL_OPTION_MULTI_STATEMENTS_ON);
    const auto script = store::toConnectionText(
        c, testing_support::readSourceFile("db/upgrade/zg_rwsp_unique_assignment.sql"));
    std::vector<std::string> results;
    EXPECT_TRUE(script);
    EXPECT_EQ(mysql_real_query(c, script->data(), script->size()), 0) << mysql_error(c);
    do {
        store::ResultSet r(c, mysql_store_result(c));
        if (r) results.push_back(r.first() ? r.field(0u).value_or("") : "");
    } while (mysql_next_result(c) == 0);
    EXPECT_EQ(mysql_errno(c), 0u) << mysql_error(c);
    mysql_close(c);
    return results;
}

TEST(Upgrade, ReportsDuplicatesThenAddsTheKeyOnce) {
    testing_support::TestDatabase db;
    db.exec(
        "ALTER TABLE zg_rwsp DROP KEY uq_zg_rwsp_employee_task;"
        "INSERT INTO zg_rwsp (职工编号, 任务编号, 任务状态) VALUES ('0002', '7', '未接受'), ('0002', '7', "
        "'未完成'), ('0003', '7', '未阅读')");
    EXPECT_EQ(runUpgrade(db), (std::vector<std::string>{
                                  "0002", "uq_zg_rwsp_employee_task: not added, 1 recipient(s) hold several "
                                          "assignments of one task (listed above)"}));
    EXPECT_EQ(db.count("information_schema.statistics WHERE table_schema = DATABASE() AND index_name = "
                       "'uq_zg_rwsp_employee_task'"),
              0);
    EXPECT_EQ(db.count("zg_rwsp"), 3); // nothing merged behind the administrator's back

    db.exec("DELETE FROM zg_rwsp WHERE 任务状态 = '未接受'");
    EXPECT_EQ(runUpgrade(db), (std::vector<std::string>{"", "uq_zg_rwsp_employee_task: added"}));
    EXPECT_EQ(runUpgrade(db), (std::vector<std::string>{"", "uq_zg_rwsp_employee_task: already present"}));
    EXPECT_EQ(db.count("information_schema.statistics WHERE table_schema = DATABASE() AND index_name = "
                       "'uq_zg_rwsp_employee_task' AND column_name IN ('职工编号', '任务编号')"),
              2);
}

TEST(Upgrade, TheJournalScriptAddsTheTableAndItsRightsAndTouchesNothingStored) {
    testing_support::TestDatabase db;
    db.exec("DROP TABLE zg_rwsp_journal;"
            "INSERT INTO zg_rwnr (id, 发送人编号, 任务标题) VALUES (7, '0001', '旧任务');"
            "INSERT INTO zg_rwsp (职工编号, 任务编号, 任务状态) VALUES ('0002', '7', '未完成')");
    for (int run = 0; run < 2; ++run) {
        const std::string command =
            std::string(TASK_SOURCE_DIR) +
            "/db/upgrade/zg_rwsp_journal --defaults-file=" + std::getenv("TASK_TEST_ADMIN_DEFAULTS_FILE") +
            " " + db.name() + " >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << "run " << run;
    }
    EXPECT_EQ(db.count("zg_rwnr"), 1);
    EXPECT_EQ(db.scalar("SELECT 任务状态 FROM zg_rwsp"), "未完成");
    EXPECT_EQ(db.count("zg_rwsp_journal"), 0); // what happened before the upgrade is not made up
    // The application account writes and deletes journal rows.
    for (const char* sql :
         {"INSERT INTO zg_rwsp_journal (assignment_id, task_id, employee, state_before, "
          "state_after, changed_at, cause) VALUES (1, 7, '0002', '未完成', '待审核', NOW(), "
          "'requested')",
          "DELETE FROM zg_rwsp_journal WHERE task_id = 7"}) {
        const auto bytes = store::toConnectionText(db.connection(), sql);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(mysql_real_query(db.connection(), bytes->data(), bytes->size()), 0)
            << mysql_error(db.connection());
    }
}

} // namespace
