// Suite transactions. A writing operation hands its body to runTransaction, which begins the
// transaction, runs the body and commits only what the body finished; the commit counts only when
// the server confirms it on the connection. Everything else is rolled back. When the database asks
// for the work again (a deadlock, a lock wait that timed out, a commit a cluster refused), the
// whole body runs again from its first statement, a few times, before the user hears of it.
#pragma once

#include "suite/HostTypes.h"

#include <functional>
#include <string>

namespace suite {

// How a transaction's body ended.
enum class Step {
    done,    // everything written: commit
    failed,  // a statement failed: roll back and show the operation's failure message
    stopped, // nothing to write, or the body told the user itself: roll back silently
};

// The message shown when the operation fails; an empty code shows nothing (the caller reports).
struct Failure {
    std::string code, extra;
};

// Who works on which tables: the connection, the employee the operation log names, the table list.
struct Site {
    HostInt conn;
    std::string employee, tables;
};

// Begins a transaction over the site's tables, runs the body, and commits when it is done. True
// only when the server accepted the COMMIT (a lost connection or a refused certification is a
// failure). A body that may run again starts from nothing each time: it keeps no state between runs.
bool runTransaction(const Site&, const std::function<Step()>& body, const Failure& onFailure);

// One statement outside a transaction, sent again as runTransaction runs a body again; true when
// it succeeded.
bool runStatement(const Site&, const std::function<bool()>& statement);

} // namespace suite
