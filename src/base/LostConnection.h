// The host's connection once it has been lost. The host opens no other one, so only reopening the
// module helps: the module says so in a box of its own (the suite's message service reads its texts
// over that connection), and from then on every action that needs the database is refused with the
// same box, once per user action, or where a window has a status line a short text there.
#pragma once

#include "suite/Transaction.h"

#include <string>

namespace module {

// True once a lost-connection error has been seen on the module's connection.
bool connectionLost();

// Says, in place of the suite's message of that code, that the connection is gone: that the change
// was saved first when the code is one that announces a stored change, that it is unknown whether it
// was when the connection went during a COMMIT. Not twice in one user action.
void tellConnectionLost(const std::string& code);
// The box after a write whose COMMIT may or may not have been applied when the connection went.
void tellOutcomeUnknown();
// The box after a write that found its rows held by another user's transaction beyond two short
// waits: nothing was stored, and trying again later will do.
void tellLockedByOther();

// Tells, with the two boxes above, a write's outcome that says why on its own: unknown after a
// connection lost in the COMMIT, locked by another user. True when it did; the caller then adds
// nothing and tells its own failure or conflict otherwise.
bool toldOutcome(suite::Outcome);

// The status line's text for a list that could not be read: the connection is gone, or the read failed.
std::string unreadListStatus();

} // namespace module
