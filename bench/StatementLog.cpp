#include "bench/StatementLog.h"

#include <dlfcn.h>
#include <mysql.h>
#include <stdexcept>

namespace {

MYSQL* recorded = nullptr;
std::vector<std::string> statements;

using RealQuery = int (*)(MYSQL*, const char*, unsigned long);

RealQuery clientLibrary() {
    static const auto next = reinterpret_cast<RealQuery>(dlsym(RTLD_NEXT, "mysql_real_query"));
    if (!next) throw std::logic_error("mysql_real_query not found in the client library");
    return next;
}

} // namespace

// Exported from the program (see CMakeLists.txt), so that the module, the stand-in libraries and
// this program all reach the client library through it.
extern "C" int mysql_real_query(MYSQL* c, const char* sql, unsigned long length) {
    if (c && c == recorded) statements.emplace_back(sql, length);
    return clientLibrary()(c, sql, length);
}

namespace bench {

void StatementLog::begin() {
    admin_.exec("SET GLOBAL log_output = 'TABLE'");
    admin_.exec("TRUNCATE TABLE mysql.general_log");
    admin_.exec("SET GLOBAL general_log = 1");
    statements.clear();
    recorded = watched_.get();
}

StatementLog::Record StatementLog::end() {
    recorded = nullptr;
    admin_.exec("SET GLOBAL general_log = 0");
    Record r{std::move(statements), 0};
    statements.clear();
    // The general log also lists the statements of the triggers that keep the recipient index and
    // the statistics' figures; the client sent none of them.
    r.serverCount =
        admin_.number("SELECT COUNT(*) FROM mysql.general_log WHERE command_type = 'Query' AND thread_id = " +
                      std::to_string(watched_.threadId()) +
                      " AND argument NOT REGEXP '^(INSERT INTO|REPLACE INTO|UPDATE|DELETE FROM|CALL) "
                      "(zg_rwnr_recipients|zg_rw_stat_[a-z]+)[ (]'");
    admin_.exec("TRUNCATE TABLE mysql.general_log");
    return r;
}

} // namespace bench
