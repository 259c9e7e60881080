#include "base/HostSql.h"

#include "base/State.h"
#include "suite/Suite.h"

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

} // namespace module
