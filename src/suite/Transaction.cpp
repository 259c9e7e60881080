#include "suite/Transaction.h"

#include "forms/Forms.h"
#include "store/ConnectionState.h"
#include "store/Store.h"
#include "suite/Suite.h"

#include <chrono>
#include <cstdint>
#include <mysql.h>
#include <optional>
#include <random>
#include <thread>

namespace suite {

namespace {

constexpr int attempts = 5;
// A lock wait that timed out is tried once more, not as often as a deadlock: each try waits the full
// short lock wait, and a user holding a row does not let go within seconds.
constexpr int lockWaits = 2;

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

// The user action in which a transaction last ended locked.
std::optional<std::uint64_t> lockedIn;

} // namespace

bool takeLockedInThisAction() {
    const bool locked = lockedIn == forms::eventSerial();
    lockedIn.reset();
    return locked;
}

store::Connection Attempt::connection() const {
    return mysqlOf(site_.conn);
}

std::optional<std::string> Attempt::statement(std::string_view templ,
                                              std::initializer_list<store::Value> values) const {
    return store::bind(connection(), templ, values);
}

void Attempt::noteUndone() const {
    if (mysql_errno(connection()) == 1213) undoneBy_ = 1213;
}

bool Attempt::execute(const std::string& sql, Warnings warnings) const {
    if (undone()) return false;
    const bool done = services().执行语句(site_.conn, sql) != 0 &&
                      (warnings == Warnings::expected || mysql_warning_count(connection()) == 0);
    noteUndone();
    return done;
}

long long Attempt::affectedRows() const {
    return static_cast<long long>(mysql_affected_rows(connection()));
}

store::ResultSet Attempt::query(const std::string& sql) const {
    if (undone()) return {};
    store::ResultSet rows(connection(),
                          reinterpret_cast<st_mysql_res*>(services().多项查询(site_.conn, sql)));
    noteUndone();
    return rows;
}

std::string Attempt::value(const std::string& sql, const std::string& field) const {
    if (undone()) return {};
    std::string found = services().单项查询(site_.conn, sql, field);
    noteUndone();
    return found;
}

void Attempt::log(const char* operation, std::string_view table, std::string_view sql) const {
    if (undone()) return;
    services().日志报告(site_.conn, site_.employee, "007", operation, store::loggedStatement(table, sql));
    noteUndone();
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

// The commit service returns nothing; the connection tells whether its COMMIT went through. A
// connection lost while the COMMIT was under way leaves the outcome open: the server may have applied
// it and lost only its answer. One lost before it was sent has rolled everything back.
Transaction::Commit Transaction::commit() {
    open_ = false;
    const store::Connection conn = mysqlOf(site_.conn);
    if (store::connectionLost(conn)) return Commit::refused;
    services().保存事务(site_.conn, site_.tables);
    const unsigned error = mysql_errno(conn);
    if (error == 0) return Commit::confirmed;
    if (!store::isLostConnectionError(error)) return Commit::refused;
    store::noteLostDuringCommit(conn);
    return Commit::unknown;
}

void Transaction::rollback() {
    open_ = false;
    services().回滚事务(site_.conn, site_.tables);
}

// The wait cursor stays while the transaction runs, however long it waits.
Outcome Transaction::run(const std::function<Step(Attempt&)>& body) {
    std::optional<forms::WaitCursor> wait;
    if (forms::hasBackend()) wait.emplace();
    int lockWaitsSeen = 0;
    for (int n = 1;; ++n) {
        Attempt attempt(site_);
        begin();
        const unsigned readsFailedBefore = store::failedReads();
        const Step bodyStep = body(attempt);
        // A read that gave no result set fails the run, also when the body took its empty answer
        // for "no row" (a state it then judged, a lookup it skipped).
        const Step step =
            attempt.undone() || store::failedReads() != readsFailedBefore ? Step::failed : bodyStep;
        MYSQL* conn = mysqlOf(site_.conn);
        // A service a body calls past its attempt (the server's time, a notification) answers nothing
        // of a deadlock that undid the transaction there: a COMMIT now would commit nothing and say
        // nothing.
        const Commit committed =
            step == Step::done && !askedToRetry(mysql_errno(conn)) ? commit() : Commit::refused;
        if (committed == Commit::confirmed) return Outcome::stored;
        if (committed == Commit::unknown) return Outcome::unknown;
        // A conflict is the body's own finding: what the server says last is no reason to run it again.
        const unsigned error = attempt.undone()         ? attempt.undoneBy_
                               : step == Step::conflict ? 0
                                                        : mysql_errno(conn);
        // After a failed commit the server has already undone everything; the rollback is harmless.
        rollback();
        if (error == 1205) ++lockWaitsSeen;
        const bool locked = error == 1205 && lockWaitsSeen == lockWaits;
        // The last run reports its statements. A run made again reports the write that failed, in the
        // log's own form and code, so that contention shows; a run undone at a read, a deletion or
        // its commit has no failed write to report.
        const bool again = askedToRetry(error) && !locked && n < attempts;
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
        if (locked) {
            lockedIn = forms::eventSerial();
            return Outcome::locked;
        }
        if (!again) return Outcome::failed;
        pause(n);
    }
}

} // namespace suite
