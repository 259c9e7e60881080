#include "ClientProbes.h"

#include <cctype>
#include <cstring>
#include <dlfcn.h>
#include <mysql.h>
#include <optional>
#include <poll.h>
#include <string_view>
#include <sys/socket.h>

namespace probes {

namespace {

struct Armed {
    st_mysql* conn = nullptr;
    Probe probe{};
    int left = 0; // calls to let through before the one that fails
    bool struck = false;
};
std::optional<Armed> armed;
st_mysql* refusingSettings = nullptr;

template <class Fn> Fn real(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

// Whether this call, of the kind the probe watches, is the one it fails.
bool strikes(st_mysql* conn, Probe probe) {
    if (!armed || armed->struck || armed->conn != conn || armed->probe != probe) return false;
    if (armed->left-- > 0) return false;
    armed->struck = true;
    return true;
}

bool isCommit(const char* q, unsigned long length) {
    std::string_view s(q, length);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    return s.size() >= 6 && strncasecmp(s.data(), "COMMIT", 6) == 0;
}

// The connection breaks under the client: what has arrived is thrown away and the socket shut, so
// that the client's next read finds the end of the stream, as when a network path or the server's
// host goes down. The server sees its client leave.
void breakConnection(st_mysql* conn) {
    const int fd = static_cast<int>(mysql_get_socket(conn));
    char buffer[4096];
    while (recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
    }
    shutdown(fd, SHUT_RDWR);
}

} // namespace

void arm(st_mysql* conn, Probe probe, int nth) {
    armed = Armed{conn, probe, nth - 1, false};
}

void disarm() {
    armed.reset();
}

bool struck() {
    return armed && armed->struck;
}

void refuseStatementSettings(st_mysql* conn) {
    refusingSettings = conn;
}

} // namespace probes

using probes::Probe;

extern "C" {

int STDCALL mysql_real_query(MYSQL* conn, const char* q, unsigned long length) {
    static const auto query =
        probes::real<int(STDCALL*)(MYSQL*, const char*, unsigned long)>("mysql_real_query");
    if (conn == probes::refusingSettings && std::string_view(q, length).starts_with("SET STATEMENT ")) {
        conn->net.last_errno = 1064;
        std::strcpy(conn->net.sqlstate, "42000");
        std::strcpy(conn->net.last_error, "You have an error in your SQL syntax");
        return 1;
    }
    if (!probes::isCommit(q, length) || !probes::strikes(conn, Probe::lostCommitAnswer))
        return query(conn, q, length);
    // The COMMIT goes out and the server answers once it has applied it; the answer is lost.
    if (mysql_send_query(conn, q, length) != 0) return 1;
    pollfd wait{static_cast<int>(mysql_get_socket(conn)), POLLIN, 0};
    poll(&wait, 1, 30000);
    probes::breakConnection(conn);
    return mysql_read_query_result(conn) ? 1 : 0;
}

MYSQL_RES* STDCALL mysql_store_result(MYSQL* conn) {
    static const auto store = probes::real<MYSQL_RES*(STDCALL*)(MYSQL*)>("mysql_store_result");
    // Only a statement that gives rows has a result set to lose or to fail.
    if (mysql_field_count(conn) == 0) return store(conn);
    if (probes::strikes(conn, Probe::lostMidFetch)) {
        probes::breakConnection(conn);
        return store(conn);
    }
    if (probes::strikes(conn, Probe::failingResult)) {
        // Read and dropped, so that the connection stays in step, then failed as when the client
        // cannot hold the rows.
        if (MYSQL_RES* rows = store(conn)) mysql_free_result(rows);
        conn->net.last_errno = 2008;
        std::strcpy(conn->net.sqlstate, "HY000");
        std::strcpy(conn->net.last_error, "MySQL client ran out of memory");
        return nullptr;
    }
    return store(conn);
}

} // extern "C"
