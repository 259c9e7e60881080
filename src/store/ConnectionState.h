// What the module knows of the host's connection beyond one statement: whether it is gone, and how
// large a statement it may carry. The host never opens another connection, so a connection that has
// been lost stays lost for as long as the module works on it; a new connection (another handle or
// another server thread behind the same handle) starts afresh.
#pragma once

#include "store/Db.h"

#include <cstddef>
#include <string>
#include <string_view>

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
// The connection was lost while a COMMIT was under way on it (the transaction noted it): whatever is
// said of it from then on says that whether the change was saved is unknown.
void noteLostDuringCommit(Connection);
bool lostDuringCommit(Connection);
// Reads that gave no result set at all (as opposed to no rows) while the connection was there to
// answer, counted over the process: a transaction that saw one during its body fails it.
void noteFailedRead();
unsigned failedReads();

// Whether the last call on the connection failed (or was not made, the connection being lost): a
// service that answers "nothing" then could not read, rather than found nothing.
bool lastCallFailed(Connection);
// Asks the server whether the connection still works (a round trip that changes nothing); false,
// and the connection marked lost, when it does not.
bool connectionAlive(Connection);

// How long a writing statement of the module waits for another user's row lock, in seconds.
inline constexpr int lockWaitSeconds = 3;
// What goes before a writing statement (or a locking read) so that it waits lockWaitSeconds at most,
// and on a node of a cluster first catches up with what the other nodes committed, for that statement
// alone: the host's session settings stay as they are. Empty on a server that does
// not take a per-statement setting, which then waits as it always did. Asked once per connection.
std::string lockWaitPrefix(Connection);
// The statement with that prefix.
std::string withShortLockWait(Connection, const std::string& sql);
// A read that locks what it reads (FOR UPDATE, LOCK IN SHARE MODE), and so waits like a write.
bool isLockingRead(std::string_view sql);

// The longest statement the server takes on this connection (its max_allowed_packet), read once per
// connection (again at the next call when it could not be read, assuming the default of the oldest
// servers meanwhile).
std::size_t statementLimit(Connection);
// The bytes a statement can give one text when the rest of the statement takes the bytes reserved.
inline constexpr std::size_t statementReserve = 4096;

} // namespace store
