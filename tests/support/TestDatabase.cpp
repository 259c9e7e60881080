#include "support/TestDatabase.h"

#include "store/Db.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <mysql.h>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace testing_support {

namespace {

// The option file of an account: the application account's for the module's connections, the
// administrator's for setting the database up and reading it back.
std::string defaultsFile(const char* variable) {
    const char* f = std::getenv(variable);
    if (!f || !*f)
        throw std::runtime_error(std::string(variable) + " is not set: run the tests through scripts/test");
    return f;
}

constexpr const char* adminAccount = "TASK_TEST_ADMIN_DEFAULTS_FILE";
constexpr const char* appAccount = "TASK_TEST_DEFAULTS_FILE";

// On a cluster the second user's host works on another node.
std::string secondDefaultsFile() {
    const char* f = std::getenv("TASK_TEST_SECOND_DEFAULTS_FILE");
    return f && *f ? f : defaultsFile(appAccount);
}

void runAll(st_mysql* c, std::string_view sql) {
    if (mysql_real_query(c, sql.data(), sql.size()) != 0)
        throw std::runtime_error(std::string("SQL failed: ") + mysql_error(c) + "\n" +
                                 std::string(sql.substr(0, 400)));
    do {
        if (MYSQL_RES* r = mysql_store_result(c))
            mysql_free_result(r);
        else if (mysql_field_count(c) != 0)
            throw std::runtime_error(mysql_error(c));
    } while (mysql_next_result(c) == 0);
    if (mysql_errno(c) != 0) throw std::runtime_error(std::string("SQL failed: ") + mysql_error(c));
}

} // namespace

std::string readSourceFile(std::string_view relativePath) {
    std::ifstream in(std::string(TASK_SOURCE_DIR) + "/" + std::string(relativePath), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + std::string(relativePath));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

st_mysql* TestDatabase::connect(std::string_view charset, bool admin, const std::string& file) {
    MYSQL* c = mysql_init(nullptr);
    mysql_options(c, MYSQL_READ_DEFAULT_FILE, file.c_str());
    mysql_options(c, MYSQL_READ_DEFAULT_GROUP, "client");
    const std::string set(charset);
    mysql_options(c, MYSQL_SET_CHARSET_NAME, set.c_str());
    const char* db = name_.empty() ? nullptr : name_.c_str();
    if (!mysql_real_connect(c, nullptr, nullptr, nullptr, db, 0, nullptr,
                            admin ? CLIENT_MULTI_STATEMENTS : 0)) {
        std::string e = mysql_error(c);
        mysql_close(c);
        throw std::runtime_error("cannot connect to the test server: " + e);
    }
    // The option file's default-character-set is read during the connect and wins over the option
    // set above; set the wanted one again.
    if (mysql_set_character_set(c, set.c_str()) != 0) {
        std::string e = mysql_error(c);
        mysql_close(c);
        throw std::runtime_error("cannot use character set " + set + ": " + e);
    }
    return c;
}

std::string tableCharset() {
    const char* set = std::getenv("TASK_TEST_TABLE_CHARSET");
    return set && *set ? set : "utf8mb4";
}

TestDatabase::TestDatabase(std::string_view charset, std::string_view tables) : charset_(charset) {
    static std::atomic<int> serial{0};
    admin_ = connect("utf8mb4", true, defaultsFile(adminAccount));
    // Room for the revocations of every granted table (see the destructor).
    runAll(admin_, "SET SESSION group_concat_max_len = 65536");
    name_ = "t_" + std::to_string(getpid()) + "_" + std::to_string(serial++);
    // utf8mb4 in its Unicode collation, which the tables had before they took the database's; any
    // other set in its default collation.
    const std::string set(tables);
    runAll(admin_, "DROP DATABASE IF EXISTS " + name_ + "; CREATE DATABASE " + name_ + " CHARACTER SET " +
                       set + (set == "utf8mb4" ? " COLLATE utf8mb4_unicode_ci" : "") + "; USE " + name_);
    load("db/schema.sql");
    load("db/suite_schema.sql");
    load("db/app_grants.sql");
    conn_ = connect(charset_, false, defaultsFile(appAccount));
}

TestDatabase::~TestDatabase() {
    if (second_) mysql_close(second_);
    if (conn_) mysql_close(conn_);
    try {
        // Grants on tables outlive their database: take them back first.
        const std::string revokes =
            scalar("SELECT GROUP_CONCAT(DISTINCT CONCAT('REVOKE ALL PRIVILEGES ON `', TABLE_SCHEMA, '`.`', "
                   "TABLE_NAME, '` FROM ', "
                   "GRANTEE) SEPARATOR ';') FROM information_schema.TABLE_PRIVILEGES WHERE TABLE_SCHEMA = '" +
                   name_ + "'");
        if (revokes != "<null>" && revokes != "<none>") runAll(admin_, revokes);
        runAll(admin_, "DROP DATABASE IF EXISTS " + name_);
    } catch (const std::exception&) {
    }
    mysql_close(admin_);
}

void TestDatabase::exec(std::string_view sqlUtf8) {
    try {
        runAll(admin_, sqlUtf8);
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
}

void TestDatabase::emptyTaskTables() {
    exec("TRUNCATE zg_rwnr; TRUNCATE zg_rwnr_recipients; TRUNCATE zg_rwsp; TRUNCATE zg_rwxj; TRUNCATE "
         "zg_rwsp_journal; TRUNCATE zg_rw_stat_tasks; TRUNCATE zg_rw_stat_assignments; TRUNCATE "
         "zg_rw_stat_counts");
}

void TestDatabase::load(std::string_view relativePath) {
    runAll(admin_, readSourceFile(relativePath));
}

std::string TestDatabase::scalar(std::string_view sqlUtf8) {
    store::ResultSet r = store::query(admin_, sqlUtf8);
    if (!r) return "<error: " + std::string(mysql_error(admin_)) + ">";
    if (!r.first()) return "<none>";
    return r.field(0u).value_or("<null>");
}

long long TestDatabase::count(std::string_view tableAndCondition) {
    return std::stoll(scalar("SELECT COUNT(*) FROM " + std::string(tableAndCondition)));
}

st_mysql* TestDatabase::openSecondConnection() {
    if (!second_) second_ = connect(charset_, false, secondDefaultsFile());
    return second_;
}

st_mysql* TestDatabase::openConnection() {
    return connect(charset_, false, defaultsFile(appAccount));
}

st_mysql* TestDatabase::openAdministratorConnection() {
    return connect(charset_, true, defaultsFile(adminAccount));
}

} // namespace testing_support
