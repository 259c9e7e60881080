#include "suite/Transaction.h"

#include "store/Store.h"
#include "suite/Suite.h"

#include <chrono>
#include <mysql.h>
#include <random>
#include <thread>

namespace suite {

namespace {

constexpr int attempts = 5;

MYSQL* mysqlOf(HostInt conn) {
    return reinterpret_cast<MYSQL*>(conn);
}

// A deadlock and a lock wait that timed out; a cluster reports a commit that failed certification
// as a deadlock too.
bool askedToRetry(unsigned error) {
    return error == 1213 || error == 1205;
}

// A short random wait, longer after each try, so that the two sides of a deadlock do not meet again.
void pause(int tries) {
    static std::minstd_rand random{std::random_device{}()};
    std::this_thread::sleep_for(
        std::chrono::milliseconds(tries * std::uniform_int_distribution(10, 60)(random)));
}

} // namespace

store::Connection Attempt::connection() const {
    return mysqlOf(site_.conn);
}

std::optional<std::string> Attempt::statement(std::string_view templ,
                                              std::initializer_list<store::Value> values) const {
    return store::bind(connection(), templ, values);
}

bool Attempt::execute(const std::string& sql) const {
    return services().执行语句(site_.conn, sql) != 0 && mysql_warning_count(connection()) == 0;
}

long long Attempt::affectedRows() const {
    return static_cast<long long>(mysql_affected_rows(connection()));
}

store::ResultSet Attempt::query(const std::string& sql) const {
    return store::ResultSet(connection(),
                            reinterpret_cast<st_mysql_res*>(services().多项查询(site_.conn, sql)));
}

std::string Attempt::value(const std::string& sql, const std::string& field) const {
    return services().单项查询(site_.conn, sql, field);
}

void Attempt::log(const char* operation, std::string_view table, std::string_view sql) const {
    services().日志报告(site_.conn, site_.employee, "007", operation, store::loggedStatement(table, sql));
}

Step Attempt::failed(const char* operation, std::string_view table, std::string_view sql) {
    logAfterRollback(operation, table, sql);
    failedWrite_ = afterRollback_.back();
    return Step::failed;
}

void Attempt::logAfterRollback(const char* operation, std::string_view table, std::string_view sql) {
    afterRollback_.push_back({operation, std::string(table), std::string(sql)});
}

Transaction::~Transaction() {
    if (open_) rollback();
}

void Transaction::begin() {
    services().开始事务(site_.conn, site_.tables);
    open_ = true;
}

// The commit service returns nothing; the connection tells whether its COMMIT went through.
bool Transaction::commitConfirmed() {
    open_ = false;
    services().保存事务(site_.conn, site_.tables);
    return mysql_errno(mysqlOf(site_.conn)) == 0;
}

void Transaction::rollback() {
    open_ = false;
    services().回滚事务(site_.conn, site_.tables);
}

Outcome Transaction::run(const std::function<Step(Attempt&)>& body) {
    for (int n = 1;; ++n) {
        Attempt attempt(site_);
        begin();
        const Step step = body(attempt);
        MYSQL* conn = mysqlOf(site_.conn);
        // A deadlock (or a refused certification) at the body's last statement, the operation log's
        // report, whose service answers nothing, has undone the whole transaction: a COMMIT now would
        // commit nothing and say nothing.
        if (step == Step::done && !askedToRetry(mysql_errno(conn)) && commitConfirmed())
            return Outcome::stored;
        // A conflict is the body's own finding: what the server says last is no reason to run it again.
        const unsigned error = step == Step::conflict ? 0 : mysql_errno(conn);
        // After a failed commit the server has already undone everything; the rollback is harmless.
        rollback();
        // The last run reports its statements. A run made again reports the write that failed, in the
        // log's own form and code, so that contention shows; a run undone at a read, a deletion or
        // its commit has no failed write to report.
        const bool again = askedToRetry(error) && n < attempts;
        const auto report = [&](const Attempt::Report& r) {
            services().日志报告(site_.conn, site_.employee, "007", r.operation,
                                store::loggedStatement(r.table, r.sql));
        };
        if (!again)
            for (const auto& r : attempt.afterRollback_)
                report(r);
        else if (attempt.failedWrite_)
            report(*attempt.failedWrite_);
        if (step == Step::conflict) return Outcome::conflict;
        if (!again) return Outcome::failed;
        pause(n);
    }
}

} // namespace suite
