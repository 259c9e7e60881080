#include "suite/Transaction.h"

#include "suite/Suite.h"

#include <mysql.h>

namespace suite {

namespace {

MYSQL* mysqlOf(HostInt conn) {
    return reinterpret_cast<MYSQL*>(conn);
}

// The commit service returns nothing; the connection tells whether its COMMIT went through.
bool commitConfirmed(HostInt conn, const std::string& tables) {
    services().保存事务(conn, tables);
    return mysql_errno(mysqlOf(conn)) == 0;
}

} // namespace

bool runTransaction(HostInt conn, const std::string& tables, const std::function<Step()>& body,
                    const Failure& onFailure) {
    services().开始事务(conn, tables);
    const Step step = body();
    if (step == Step::done && commitConfirmed(conn, tables)) return true;
    // After a failed commit the server has already undone everything; the rollback is harmless.
    services().回滚事务(conn, tables);
    if (step != Step::stopped && !onFailure.code.empty())
        services().信息框(conn, onFailure.code, onFailure.extra);
    return false;
}

} // namespace suite
