#include "store/ConnectionState.h"

#include <charconv>
#include <mysql.h>
#include <string_view>

namespace store {

namespace {

// A connection as the server knows it: the client's handle and the server's thread behind it. A
// handle the host frees and allocates again for a new connection gets a new thread.
struct Identity {
    Connection handle = nullptr;
    unsigned long thread = 0;
    bool operator==(const Identity&) const = default;
};

Identity identity(Connection c) {
    return {c, c ? mysql_thread_id(c) : 0};
}

Identity lost;
unsigned losses = 0;
unsigned readsFailed = 0;
bool lostInCommit = false;

struct Limit {
    Identity of;
    std::size_t bytes = 0;
};
Limit limit;

struct LockWait {
    Identity of;
    std::string prefix;
};
LockWait lockWait;

// What to assume when the server cannot be asked: the default of the oldest servers in use.
constexpr std::size_t assumedLimit = 1024 * 1024;

} // namespace

bool isLostConnectionError(unsigned error) {
    switch (error) {
    case 2006: // the server has gone away
    case 2013: // lost during a query
    case 2055: // lost, with the system's reason
    case 2002: // cannot reach the server's socket (after the server stopped)
    case 2003: // cannot reach the server's port
    case 1053: // the server is shutting down
    case 1927: // the connection was killed
    case 4031: // disconnected for being idle
        return true;
    default:
        return false;
    }
}

unsigned noteLastError(Connection c) {
    if (!c) return 0;
    const unsigned error = mysql_errno(c);
    if (isLostConnectionError(error) && !(lost == identity(c))) {
        lost = identity(c);
        lostInCommit = false;
        ++losses;
    }
    return error;
}

bool connectionLost(Connection c) {
    return c && lost == identity(c);
}

unsigned lossesSeen() {
    return losses;
}

void noteLostDuringCommit(Connection c) {
    if (connectionLost(c)) lostInCommit = true;
}

bool lostDuringCommit(Connection c) {
    return connectionLost(c) && lostInCommit;
}

void noteFailedRead() {
    ++readsFailed;
}

unsigned failedReads() {
    return readsFailed;
}

bool lastCallFailed(Connection c) {
    return c && (connectionLost(c) || mysql_errno(c) != 0);
}

bool connectionAlive(Connection c) {
    if (!c || connectionLost(c)) return false;
    if (mysql_ping(c) == 0) return true;
    noteLastError(c);
    return !connectionLost(c);
}

std::size_t statementLimit(Connection c) {
    if (!c || connectionLost(c)) return assumedLimit;
    if (limit.of == identity(c)) return limit.bytes;
    auto row = query(c, "SELECT @@max_allowed_packet");
    noteLastError(c);
    const auto text = row.first() ? row.field(0u) : std::nullopt;
    std::size_t bytes = 0;
    if (!text || std::from_chars(text->data(), text->data() + text->size(), bytes).ec != std::errc() ||
        bytes <= statementReserve)
        return assumedLimit;
    limit = {identity(c), bytes};
    return bytes;
}

std::string lockWaitPrefix(Connection c) {
    if (!c || connectionLost(c)) return {};
    if (lockWait.of == identity(c)) return lockWait.prefix;
    std::string prefix = "SET STATEMENT innodb_lock_wait_timeout=" + std::to_string(lockWaitSeconds);
    // A node of a cluster may not yet have applied what another node committed: a statement that
    // judged a row by what this node still shows (a task another host deleted) would store an
    // assignment without its task, and certification would not see it. The statement first waits
    // until the node has applied everything the cluster committed before it began.
    auto cluster = query(c, "SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_VARIABLES WHERE "
                            "VARIABLE_NAME = 'WSREP_ON'");
    if (cluster.first() && cluster.field(0u) == "ON") prefix += ", wsrep_sync_wait=7";
    cluster.reset();
    prefix += " FOR ";
    const bool taken = bool(query(c, prefix + "SELECT 1"));
    // A refusal for another reason than the syntax (a lost connection, a failing read) says nothing
    // of the server: it is asked again next time.
    if (!taken && mysql_errno(c) != 1064) return {};
    lockWait = {identity(c), taken ? prefix : std::string()};
    return lockWait.prefix;
}

std::string withShortLockWait(Connection c, const std::string& sql) {
    return lockWaitPrefix(c) + sql;
}

bool isLockingRead(std::string_view sql) {
    return sql.find(" FOR UPDATE") != std::string_view::npos ||
           sql.find(" LOCK IN SHARE MODE") != std::string_view::npos;
}

} // namespace store
