// base_services: breadcrumbs, the operation log and transactions.
#include "Boundary.h"
#include "Sql.h"
#include "store/Export.h"
#include "store/LocalTime.h"

#include <cstdlib>
#include <ctime>
#include <fstream>

#include STANDIN_SYMBOLS

extern "C" {
EXPORTED void SUITE_CALL 外部接口_错误报告(const char* code, const char* operatorText, const char* version)
    EXPORT_AS(外部接口_错误报告);
EXPORTED void SUITE_CALL 外部接口_日志报告(HostInt conn, const char* employee, const char* module,
                                           const char* operation, const char* loggedStatement)
    EXPORT_AS(外部接口_日志报告);
EXPORTED void SUITE_CALL 外部接口_开始事务(HostInt conn, const char* tables) EXPORT_AS(外部接口_开始事务);
EXPORTED void SUITE_CALL 外部接口_保存事务(HostInt conn, const char* tables) EXPORT_AS(外部接口_保存事务);
EXPORTED void SUITE_CALL 外部接口_回滚事务(HostInt conn, const char* tables) EXPORT_AS(外部接口_回滚事务);
}

namespace {

// The last location reported: a fault report names where the program was.
struct Location {
    std::string code, operatorText, version;
};
Location lastLocation;

void writeFaultLog(const Location& l) {
    const char* file = std::getenv("TASK_FAULT_LOG");
    if (!file || !*file) return;
    const std::tm local = text::localTime(std::time(nullptr));
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::ofstream(file, std::ios::app)
        << stamp << "\t" << l.code << "\t" << l.operatorText << "\t" << l.version << "\n";
}

void transaction(const char* name, HostInt conn, const char* statement) {
    standin::guarded(name, [&] {
        if (!standin::execute(standin::connection(conn), statement))
            std::cerr << name << ": " << statement << " failed\n";
    });
}

} // namespace

void SUITE_CALL 外部接口_错误报告(const char* code, const char* operatorText, const char* version) {
    standin::guarded("外部接口_错误报告", [&] {
        lastLocation = {standin::fromHost(code).value_or("?"), standin::fromHost(operatorText).value_or("?"),
                        standin::fromHost(version).value_or("?")};
        writeFaultLog(lastLocation);
    });
}

void SUITE_CALL 外部接口_日志报告(HostInt conn, const char* employee, const char* module,
                                  const char* operation, const char* loggedStatement) {
    standin::guarded("外部接口_日志报告", [&] {
        const auto c = standin::connection(conn);
        const auto e = standin::fromHost(employee), m = standin::fromHost(module),
                   o = standin::fromHost(operation), s = standin::fromHost(loggedStatement);
        if (!c || !e || !m || !o || !s) return;
        const auto sql =
            store::bind(c,
                        "INSERT INTO suite_operation_log (employee, module, operation, logged_statement, "
                        "logged_at) VALUES (?, ?, ?, ?, NOW())",
                        {store::Text{*e}, store::Text{*m}, store::Text{*o}, store::Text{*s}});
        if (!sql || !standin::execute(c, *sql))
            std::cerr << "外部接口_日志报告: the log entry was not written\n";
    });
}

void SUITE_CALL 外部接口_开始事务(HostInt conn, const char*) {
    transaction("外部接口_开始事务", conn, "START TRANSACTION");
}
void SUITE_CALL 外部接口_保存事务(HostInt conn, const char*) {
    transaction("外部接口_保存事务", conn, "COMMIT");
}
void SUITE_CALL 外部接口_回滚事务(HostInt conn, const char*) {
    transaction("外部接口_回滚事务", conn, "ROLLBACK");
}
