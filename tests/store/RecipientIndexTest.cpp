// The recipient index of zg_rwnr: the triggers keep it and its copies of the task texts true for every
// writer, the upgrade script fills it on a database that lacks it, the check script finds what
// differs, and the lookup through it selects the same tasks as the containment rule of the id lists,
// searches included.
#include "store/Store.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <mysql.h>

#include <cstdlib>
#include <sys/wait.h>

namespace {

using store::AddressLookup;
using testing_support::TestDatabase;

struct Reader {
    const char* employee;
    const char* department;
};
// Near misses of the lists below: substrings, padding, case, width, malformed lists.
constexpr Reader kReaders[] = {
    {"0002", "5"}, {"0002", "$"},   {"0021", "1"},  {"00021", "$"}, {"12", "7"}, {"112", "$"}, {"a1", "A1"},
    {"A1", "a1"},  {"0002 ", "5 "}, {"中文", "部"}, {"ｘ", "x"},    {"9", "$"},  {"x,y", "$"}, {"", "$"},
};

// Searches as the task centre words them: in the collation of the texts, and byte for byte.
constexpr const char* kMatchings[] = {
    "(任务标题 LIKE '%改%' OR 任务内容 LIKE '%改%')",
    "(任务标题 LIKE '%case%' OR 任务内容 LIKE '%case%')",
    "(CONVERT(任务标题 USING utf8mb4) COLLATE utf8mb4_nopad_bin = 'CASE' OR "
    "CONVERT(任务内容 USING utf8mb4) COLLATE utf8mb4_nopad_bin = 'CASE')",
};

class RecipientIndex : public ::testing::Test {
  protected:
    TestDatabase db{"utf8mb4"};

    void insertTask(std::string_view title, std::string_view departments, std::string_view employees) {
        db.exec("INSERT INTO zg_rwnr (任务标题, 接收部门编号, 接收人编号) VALUES ('" + std::string(title) +
                "', '" + std::string(departments) + "', '" + std::string(employees) + "')");
    }

    void seed() {
        insertTask("部门", ",5,", "");
        insertTask("个人", "", ",0002,");
        insertTask("部门和个人", ",5,", ",0002,");
        insertTask("相近编号", ",15,", ",00021,,112,");
        insertTask("无人", "", ",");
        insertTask("空位", ",,7,,", ",,12,,");
        insertTask("大小写", ",A1,", ",a1,");
        insertTask("补空格", ",5 ,", ",0002 ,");
        insertTask("中文", ",部,", ",中文,");
        insertTask("全角", ",ｘ,", ",x,");
        insertTask("缺首逗号", "5,", "0002,9,");
        insertTask("缺尾逗号", ",5", ",9");
        insertTask("重复", ",5,5,", ",0002,0002,");
        insertTask("超长", "", "," + std::string(300, '9') + ",9,");
    }

    // The titles of the tasks addressed to the reader, in id order, joined by commas.
    std::string titles(const Reader& r, AddressLookup lookup) {
        const auto condition = store::addressedTo(db.connection(), r.employee, r.department, lookup);
        EXPECT_TRUE(condition);
        return db.scalar("SELECT COALESCE(GROUP_CONCAT(任务标题 ORDER BY id), '') FROM zg_rwnr WHERE " +
                         condition.value_or("FALSE"));
    }

    // Every column of the tasks the list statement gives, in the order the pager shows them.
    std::string listed(std::string_view employee, std::string_view department, AddressLookup lookup,
                       std::string_view matching = {}) {
        const auto sql = store::tasksAddressedTo(db.connection(), employee, department, lookup, matching);
        EXPECT_TRUE(sql);
        return db.scalar(
            "SELECT COALESCE(GROUP_CONCAT(CONCAT_WS('|', id, 发送人编号, 接收部门编号, 接收人编号, "
            "创建时间, 发布时间, 生效日期, 终止日期, 任务标题, 任务内容) ORDER BY id DESC "
            "SEPARATOR '\n'), '') FROM (" +
            sql.value_or("SELECT 1") + ") AS t");
    }

    void expectIndexAgreesWithLists() {
        for (const Reader& r : kReaders) {
            EXPECT_EQ(titles(r, AddressLookup::index), titles(r, AddressLookup::lists))
                << "employee '" << r.employee << "', department '" << r.department << "'";
            EXPECT_EQ(listed(r.employee, r.department, AddressLookup::index),
                      listed(r.employee, r.department, AddressLookup::lists))
                << "employee '" << r.employee << "', department '" << r.department << "'";
            for (const char* matching : kMatchings)
                EXPECT_EQ(listed(r.employee, r.department, AddressLookup::index, matching),
                          listed(r.employee, r.department, AddressLookup::lists, matching))
                    << "employee '" << r.employee << "', department '" << r.department << "', " << matching;
        }
    }

    int runScript(const std::string& script, const std::string& env = "") {
        const std::string command = env + " " + std::string(TASK_SOURCE_DIR) + "/db/upgrade/" + script +
                                    " --defaults-file=" + std::getenv("TASK_TEST_ADMIN_DEFAULTS_FILE") + " " +
                                    db.name() + " >/dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void dropIndex() {
        db.exec("DROP TRIGGER zg_rwnr_recipients_insert; "
                "DROP TRIGGER zg_rwnr_recipients_update_old; "
                "DROP TRIGGER zg_rwnr_recipients_update_new; DROP TRIGGER zg_rwnr_recipients_update_text; "
                "DROP TRIGGER zg_rwnr_recipients_delete; "
                "DROP TABLE zg_rwnr_recipients");
    }
};

TEST_F(RecipientIndex, SelectsWhatTheListsContain) {
    seed();
    EXPECT_EQ(titles({"0002", "5"}, AddressLookup::index), "部门,个人,部门和个人,重复");
    EXPECT_EQ(titles({"0002", "$"}, AddressLookup::index), "个人,部门和个人,重复");
    EXPECT_EQ(titles({"00021", "$"}, AddressLookup::index), "相近编号");
    expectIndexAgreesWithLists();
    // A value the index cannot hold is looked up in the lists.
    const std::string nines(300, '9');
    EXPECT_EQ(titles({nines.c_str(), "$"}, AddressLookup::index), "超长");
}

TEST_F(RecipientIndex, TriggersFollowInsertsUpdatesAndDeletes) {
    seed();
    db.exec("UPDATE zg_rwnr SET 任务标题 = CONCAT(任务标题, '改')");
    db.exec("UPDATE zg_rwnr SET 接收人编号 = ',12,0002,' WHERE 任务标题 = '个人改'");
    db.exec("UPDATE zg_rwnr SET 接收部门编号 = '', 接收人编号 = ',A1,' WHERE 任务标题 = "
            "'部门改'");
    db.exec("UPDATE zg_rwnr SET id = id + 100 WHERE 任务标题 = '中文改'");
    // Changed in case only: the collation sees one text, the exact search two.
    db.exec("UPDATE zg_rwnr SET 任务内容 = 'case' WHERE 任务标题 IN ('个人改', '部门和个人改', '空位改')");
    db.exec("UPDATE zg_rwnr SET 任务内容 = 'CASE' WHERE 任务标题 IN ('个人改', '空位改')");
    db.exec("UPDATE zg_rwnr SET 接收人编号 = ',0002,', 任务标题 = 'Case' WHERE 任务标题 = '空位改'");
    db.exec("DELETE FROM zg_rwnr WHERE 任务标题 IN ('部门和个人改', '重复改')");
    expectIndexAgreesWithLists();
    EXPECT_EQ(db.count("zg_rwnr_recipients WHERE task_id NOT IN (SELECT id FROM zg_rwnr)"), 0);
    // Emptied by TRUNCATE, which fires no trigger: the check finds what was left; emptied with its
    // index, the same ids written again agree with their lists.
    db.exec("TRUNCATE zg_rwnr");
    EXPECT_EQ(runScript("check_recipient_index"), 1);
    db.exec("TRUNCATE zg_rwnr_recipients");
    seed();
    expectIndexAgreesWithLists();
    // Inside a transaction that rolls back, the index rolls back with the lists.
    db.exec("START TRANSACTION; INSERT INTO zg_rwnr (任务标题, 接收人编号) VALUES "
            "('撤销', ',0002,'); ROLLBACK");
    expectIndexAgreesWithLists();
    // Repeated elements are indexed once, without a warning that a careful writer would
    // take for a failure.
    for (const std::string& list : {std::string(",7,7,"), "," + std::string(300, '7') + ",7,"}) {
        const std::string insert =
            "INSERT INTO zg_rwnr (任务标题, 接收人编号) VALUES ('又一个', '" + list + "')";
        ASSERT_EQ(mysql_query(db.connection(), insert.c_str()), 0) << mysql_error(db.connection());
        EXPECT_EQ(mysql_warning_count(db.connection()), 0u) << list.size();
    }
}

TEST_F(RecipientIndex, UpgradeFillsAnExistingDatabaseAndTheCheckFindsDifferences) {
    dropIndex();
    seed();
    EXPECT_EQ(runScript("check_recipient_index"), 1); // absent
    ASSERT_EQ(runScript("recipient_index", "RECIPIENT_INDEX_BATCH=4"), 0);
    expectIndexAgreesWithLists();
    EXPECT_EQ(runScript("check_recipient_index", "RECIPIENT_INDEX_BATCH=4"), 0);
    EXPECT_EQ(db.scalar("SELECT TABLE_COMMENT FROM information_schema.TABLES WHERE "
                        "TABLE_SCHEMA = DATABASE() "
                        "AND TABLE_NAME = 'zg_rwnr_recipients'"),
              "");
    // Written after the upgrade: the triggers it created keep the index.
    insertTask("升级后", ",5,", "");
    EXPECT_EQ(runScript("check_recipient_index"), 0);

    db.exec("DELETE FROM zg_rwnr_recipients WHERE code = '0002' LIMIT 1; "
            "INSERT INTO zg_rwnr_recipients (task_id, kind, code) VALUES (1, 'p', 'zz'), (999, 'd', '5')");
    EXPECT_EQ(runScript("check_recipient_index", "RECIPIENT_INDEX_BATCH=4"), 1);
    ASSERT_EQ(runScript("recipient_index --refill"), 0);
    db.exec("UPDATE zg_rwnr SET 任务内容 = 'x' WHERE 任务标题 = '大小写'");
    EXPECT_EQ(runScript("check_recipient_index"), 0);
    // A copy of a text that is no longer the task's, if only in case.
    db.exec("UPDATE zg_rwnr_recipients SET 任务内容 = 'X' WHERE kind = 'd' AND code = 'A1'");
    EXPECT_EQ(runScript("check_recipient_index"), 1);
    ASSERT_EQ(runScript("recipient_index"), 0); // complete: left as it is
    EXPECT_EQ(runScript("check_recipient_index"), 1);
    ASSERT_EQ(runScript("recipient_index --refill"), 0);
    EXPECT_EQ(runScript("check_recipient_index"), 0);
    expectIndexAgreesWithLists();

    db.exec("DROP TRIGGER zg_rwnr_recipients_delete");
    EXPECT_EQ(runScript("check_recipient_index"), 1);
}

TEST_F(RecipientIndex, AnInterruptedFillIsNotReadyAndIsFilledAgain) {
    dropIndex();
    seed();
    ASSERT_EQ(runScript("recipient_index"), 0);
    EXPECT_EQ(db.scalar(store::recipientIndexReadyQuery), "1");
    db.exec("ALTER TABLE zg_rwnr_recipients COMMENT 'filling'; DELETE FROM "
            "zg_rwnr_recipients");
    EXPECT_EQ(db.scalar(store::recipientIndexReadyQuery), "0");
    EXPECT_EQ(runScript("check_recipient_index"), 1);
    ASSERT_EQ(runScript("recipient_index"), 0);
    EXPECT_EQ(db.scalar(store::recipientIndexReadyQuery), "1");
    expectIndexAgreesWithLists();
}

// An index that an earlier upgrade left without the texts, or whose copies are no longer of the type
// and collation of the tasks' columns, is not ready; the upgrade gives the copies those and fills
// them.
TEST_F(RecipientIndex, TheUpgradeGivesTheCopiesTheColumnsOfTheTasks) {
    seed();
    db.exec("UPDATE zg_rwnr SET 任务内容 = 'Case' WHERE id % 2 = 0");
    db.exec("DROP TRIGGER zg_rwnr_recipients_update_text; "
            "ALTER TABLE zg_rwnr_recipients DROP COLUMN 任务标题, DROP COLUMN 任务内容");
    EXPECT_EQ(db.scalar(store::recipientIndexReadyQuery), "0");
    // The schema applied again gives such an index empty copies, marked as filling, and writers go on.
    db.load("db/schema.sql");
    EXPECT_EQ(db.scalar(store::recipientIndexReadyQuery), "0");
    insertTask("之后", ",5,", ",0002,");
    EXPECT_EQ(runScript("check_recipient_index"), 1);
    ASSERT_EQ(runScript("recipient_index"), 0);
    EXPECT_EQ(db.scalar(store::recipientIndexReadyQuery), "1");
    EXPECT_EQ(runScript("check_recipient_index"), 0);
    expectIndexAgreesWithLists();

    db.exec("ALTER TABLE zg_rwnr MODIFY 任务内容 VARCHAR(300) COLLATE utf8mb4_bin NOT NULL DEFAULT ''");
    EXPECT_EQ(db.scalar(store::recipientIndexReadyQuery), "0");
    EXPECT_EQ(runScript("check_recipient_index"), 1);
    ASSERT_EQ(runScript("recipient_index"), 0);
    EXPECT_EQ(db.scalar(store::recipientIndexReadyQuery), "1");
    EXPECT_EQ(
        db.scalar(
            "SELECT CONCAT(COLUMN_TYPE, ' ', COLLATION_NAME) FROM information_schema.COLUMNS WHERE "
            "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'zg_rwnr_recipients' AND COLUMN_NAME = '任务内容'"),
        "varchar(300) utf8mb4_bin");
    expectIndexAgreesWithLists(); // "case" no longer finds "Case"
}

// The benchmark's company at a small scale: every employee's tasks, and his searches' results, in the
// order the lists page them, are the same through the index as through the lists.
TEST_F(RecipientIndex, GeneratedCompanyListsTheSameTasksEitherWay) {
    db.exec("SET @seed = 5, @scale = 0.01");
    db.load("bench/generate.sql");
    ASSERT_GE(db.count("zg_rwnr"), 2000);
    store::ResultSet people = store::query(
        db.connection(), "SELECT 员工编号, IF(所属部门 = '', '$', 所属部门) AS 部门 FROM personnel_file");
    int compared = 0;
    for (bool more = people.first(); more; more = people.next()) {
        const std::string employee = people.field("员工编号").value_or(""),
                          department = people.field("部门").value_or("");
        for (const std::string matching :
             {"", "(任务标题 LIKE '%报告%' OR 任务内容 LIKE '%报告%')",
              "CONVERT(任务标题 USING utf8mb4) COLLATE utf8mb4_nopad_bin = '年度工作报告'"}) {
            const std::string expected = listed(employee, department, AddressLookup::lists, matching);
            EXPECT_EQ(listed(employee, department, AddressLookup::index, matching), expected)
                << employee << matching;
            compared += !expected.empty();
        }
    }
    EXPECT_GT(compared, 400); // most employees have tasks and search hits
}

} // namespace
