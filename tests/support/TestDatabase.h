// A fresh database per test on the private server that scripts/test starts, with the schema loaded
// and an optional seed; dropped again when the test ends.
#pragma once

#include "suite/HostTypes.h"

#include <string>
#include <string_view>

struct st_mysql;

namespace testing_support {

// The character set of the tables a test creates unless it names one: TASK_TEST_TABLE_CHARSET (the
// test leg on GBK tables sets it), else utf8mb4.
std::string tableCharset();

class TestDatabase {
  public:
    // Creates the database as the administrator (option file TASK_TEST_ADMIN_DEFAULTS_FILE) with the
    // schema and the application account's grants, and connects to it as that account (option file
    // TASK_TEST_DEFAULTS_FILE) with the given character set, as the host does. exec, load, scalar and
    // count run as the administrator. The database's default character set, which the schema's
    // tables take, is `tables`.
    explicit TestDatabase(std::string_view charset = "gbk", std::string_view tables = tableCharset());
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    st_mysql* connection() const { return conn_; }
    HostInt handle() const { return reinterpret_cast<HostInt>(conn_); }
    // For reading back what the module stored, including what its account may not read.
    st_mysql* administrator() const { return admin_; }
    const std::string& name() const { return name_; }

    // Runs UTF-8 SQL, several statements allowed; fails the test on an error.
    void exec(std::string_view sqlUtf8);
    // Loads a file of the source tree, e.g. "db/schema.sql".
    void load(std::string_view relativePath);
    // The first field of the first row, or "<null>"/"<none>".
    std::string scalar(std::string_view sqlUtf8);
    long long count(std::string_view tableAndCondition); // SELECT COUNT(*) FROM <text>
    // Empties the tasks, assignments, letters and journal by TRUNCATE, which fires no trigger, and so
    // the tables that triggers keep from them too.
    void emptyTaskTables();

    // A second connection to the same database (another user's host), closed with the object; to the
    // server of TASK_TEST_SECOND_DEFAULTS_FILE when it is set (another node of a cluster).
    st_mysql* openSecondConnection();
    // A further connection in the database's character set that the caller closes (a host that
    // signs in again after its connection was lost).
    st_mysql* openConnection();
    // The same as the administrator, for what only an administrator runs (upgrade scripts).
    st_mysql* openAdministratorConnection();

  private:
    // The administrator's connection allows several statements in one query.
    st_mysql* connect(std::string_view charset, bool admin, const std::string& defaultsFile);
    st_mysql* conn_ = nullptr;
    st_mysql* admin_ = nullptr;
    st_mysql* second_ = nullptr;
    std::string charset_;
    std::string name_;
};

std::string readSourceFile(std::string_view relativePath);

} // namespace testing_support
