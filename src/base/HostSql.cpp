#include "base/HostSql.h"

#include "base/State.h"
#include "store/Store.h"
#include "suite/Suite.h"

#include <mysql.h>

namespace module {

store::Connection connection() {
    return reinterpret_cast<store::Connection>(module::state().数据库句柄);
}

std::optional<std::string> statement(std::string_view templ, std::initializer_list<store::Value> values) {
    return store::bind(connection(), templ, values);
}

store::ResultSet queryRows(const std::string& sql) {
    const HostInt result = suite::services().多项查询(module::state().数据库句柄, sql);
    return store::ResultSet(connection(), reinterpret_cast<st_mysql_res*>(result));
}

bool execute(const std::string& sql) {
    return suite::services().执行语句(module::state().数据库句柄, sql) != 0 &&
           mysql_warning_count(connection()) == 0;
}

long long affectedRows() {
    return static_cast<long long>(mysql_affected_rows(connection()));
}

void logStatement(const char* operation, const char* table, const std::string& sql) {
    const auto& s = module::state();
    suite::services().日志报告(s.数据库句柄, s.当前职工编号, "007", operation,
                               store::loggedStatement(table, sql));
}

} // namespace module
