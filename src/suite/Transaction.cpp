#include "suite/Transaction.h"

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

// The commit service returns nothing; the connection tells whether its COMMIT went through.
bool commitConfirmed(HostInt conn, const std::string& tables) {
    services().保存事务(conn, tables);
    return mysql_errno(mysqlOf(conn)) == 0;
}

// Runs the attempt until it succeeds or fails for a reason of its own, at most `attempts` times.
// Each retry is reported to the operation log as a failed write, so that contention shows, and
// waits a short random time, longer after each try, so that the two sides of a deadlock do not
// meet again.
bool retrying(const Site& site, const std::function<bool(unsigned& error, std::string& text)>& attempt) {
    static std::minstd_rand random{std::random_device{}()};
    for (int n = 1;; ++n) {
        unsigned error = 0;
        std::string text;
        if (attempt(error, text)) return true;
        if (!askedToRetry(error) || n == attempts) return false;
        services().日志报告(site.conn, site.employee, "007", "00004",
                            site.tables + "|" + std::to_string(error) + " " + text + "; run again (" +
                                std::to_string(n + 1) + " of " + std::to_string(attempts) + ")");
        std::this_thread::sleep_for(
            std::chrono::milliseconds(n * std::uniform_int_distribution(10, 60)(random)));
    }
}

} // namespace

bool runTransaction(const Site& site, const std::function<Step()>& body, const Failure& onFailure) {
    Step step = Step::failed;
    const bool committed = retrying(site, [&](unsigned& error, std::string& text) {
        services().开始事务(site.conn, site.tables);
        step = body();
        // A deadlock (or a refused certification) at the body's last statement, the operation log's
        // report, whose service answers nothing, has undone the whole transaction: a COMMIT now would
        // commit nothing and say nothing.
        if (step == Step::done && !askedToRetry(mysql_errno(mysqlOf(site.conn))) &&
            commitConfirmed(site.conn, site.tables))
            return true;
        // A stopped body decided so itself: what the server says last is no reason to run it again.
        if (step != Step::stopped) {
            error = mysql_errno(mysqlOf(site.conn));
            text = mysql_error(mysqlOf(site.conn));
        }
        // After a failed commit the server has already undone everything; the rollback is harmless.
        services().回滚事务(site.conn, site.tables);
        return false;
    });
    if (committed) return true;
    if (step != Step::stopped && !onFailure.code.empty())
        services().信息框(site.conn, onFailure.code, onFailure.extra);
    return false;
}

bool runStatement(const Site& site, const std::function<bool()>& statement) {
    return retrying(site, [&](unsigned& error, std::string& text) {
        if (statement()) return true;
        error = mysql_errno(mysqlOf(site.conn));
        text = mysql_error(mysqlOf(site.conn));
        return false;
    });
}

} // namespace suite
