// What the module knows of the host's connection beyond one statement: whether it is gone, and how
// large a statement it may carry. The host never opens another connection, so a connection that has
// been lost stays lost for as long as the module works on it; a new connection (another handle or
// another server thread behind the same handle) starts afresh.
#pragma once

#include "store/Db.h"

#include <cstddef>

namespace store {

// The errors of a connection that is gone: the server went away or was lost during a statement
// (also the client's own forms of it), the connection was killed, the server is shutting down.
bool isLostConnectionError(unsigned error);

// Looks at the connection's last error and marks the connection lost when the error says so. The
// error, 0 when the last call succeeded.
unsigned noteLastError(Connection);
// True once a lost-connection error has been seen on this connection.
bool connectionLost(Connection);
// How many connections have been found lost in this process: tells one loss from the next.
unsigned lossesSeen();
// Whether the last call on the connection failed (or was not made, the connection being lost): a
// service that answers "nothing" then could not read, rather than found nothing.
bool lastCallFailed(Connection);
// Asks the server whether the connection still works (a round trip that changes nothing); false,
// and the connection marked lost, when it does not.
bool connectionAlive(Connection);

// How long a writing statement of the module waits for another user's row lock, in seconds.
inline constexpr int lockWaitSeconds = 3;

// The longest statement the server takes on this connection (its max_allowed_packet), read once per
// connection (again at the next call when it could not be read, assuming the default of the oldest
// servers meanwhile).
std::size_t statementLimit(Connection);
// The bytes a statement can give one text when the rest of the statement takes the bytes reserved.
inline constexpr std::size_t statementReserve = 4096;

} // namespace store
