// The private server and the account the module connects with: the module's connection can do what
// the module and the suite's services do on their tables and nothing beyond, the server runs as no
// superuser and reads or writes files only in its private folder.
#include "support/TestDatabase.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <mysql.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testing_support::TestDatabase;

TEST(ApplicationAccount, IsRefusedEverythingTheModuleDoesNotNeed) {
    TestDatabase db;
    db.exec("INSERT INTO personnel_file (员工编号, 姓名, 所属部门) VALUES ('0001', '张伟', '1')");
    const std::string files = db.scalar("SELECT @@secure_file_priv");
    const std::string refused[] = {
        "SELECT 1 INTO OUTFILE '" + files + "/out.txt'",
        "LOAD DATA INFILE '/etc/hostname' INTO TABLE zg_rwnr",
        "CREATE TABLE stray (a INT)",
        "DROP TABLE zg_rwnr",
        "ALTER TABLE zg_rwsp ADD COLUMN x INT",
        "CREATE TRIGGER t BEFORE INSERT ON zg_rwnr FOR EACH ROW SET NEW.任务标题 = ''",
        "DELETE FROM personnel_file",
        "UPDATE suite_permissions SET rights = '01,02,04,05,06,'",
        "INSERT INTO suite_messages (code, text) VALUES ('x', 'x')",
        "UPDATE suite_operation_log SET employee = ''",
        "DELETE FROM suite_operation_log",
        "SELECT * FROM mysql.user",
        "GRANT SELECT ON zg_rwnr TO 'task_app'@'localhost'",
        "CREATE USER 'intruder'@'localhost'",
        "SET GLOBAL general_log = 1",
        "CREATE DATABASE stray",
    };
    MYSQL* c = db.connection();
    for (const std::string& sql : refused) {
        SCOPED_TRACE(sql);
        EXPECT_NE(mysql_real_query(c, sql.data(), sql.size()), 0);
    }
    EXPECT_EQ(db.count("personnel_file"), 1);
    struct stat st {};
    EXPECT_NE(stat((files + "/out.txt").c_str(), &st), 0) << "a file was written";
}

// A table added to the schema without its line in db/app_grants.sql is out of the module's reach.
TEST(ApplicationAccount, HasItsStatementsOnEveryTableOfTheSchema) {
    TestDatabase db;
    EXPECT_EQ(
        db.scalar("SELECT COALESCE(GROUP_CONCAT(t.TABLE_NAME), '') FROM information_schema.TABLES t WHERE "
                  "t.TABLE_SCHEMA = DATABASE() AND NOT EXISTS (SELECT 1 FROM "
                  "information_schema.TABLE_PRIVILEGES p WHERE p.TABLE_SCHEMA = t.TABLE_SCHEMA AND "
                  "p.TABLE_NAME = t.TABLE_NAME AND p.GRANTEE = \"'task_app'@'localhost'\")"),
        "")
        << "these tables have no line in db/app_grants.sql";
}

TEST(ApplicationAccount, PasswordFileIsReadableByItsOwnerOnly) {
    const char* file = std::getenv("TASK_TEST_DEFAULTS_FILE");
    ASSERT_TRUE(file);
    struct stat st {};
    ASSERT_EQ(stat(file, &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);
    EXPECT_EQ(st.st_uid, geteuid());
}

TEST(PrivateServer, RunsAsNoSuperuserAndKeepsFilesInItsPrivateFolder) {
    TestDatabase db;
    std::ifstream pidFile(db.scalar("SELECT @@pid_file"));
    long pid = 0;
    ASSERT_TRUE(pidFile >> pid);
    struct stat process {};
    ASSERT_EQ(stat(("/proc/" + std::to_string(pid)).c_str(), &process), 0);
    EXPECT_NE(process.st_uid, 0u) << "the server runs as root";

    const std::string files = db.scalar("SELECT @@secure_file_priv");
    struct stat folder {};
    ASSERT_EQ(stat(files.c_str(), &folder), 0) << files;
    EXPECT_TRUE(S_ISDIR(folder.st_mode));
    EXPECT_EQ(folder.st_mode & 077, 0u);
    EXPECT_EQ(folder.st_uid, process.st_uid);
    // Not even the administrator writes elsewhere.
    EXPECT_NE(db.scalar("SELECT 1 INTO OUTFILE '/tmp/task-dispatch-outside.txt'").find("secure-file-priv"),
              std::string::npos);
}

} // namespace
