// Suite transactions. A writing operation hands its body to runTransaction, which begins the
// transaction, runs the body and commits only what the body finished; the commit counts only when
// the server confirms it on the connection. Everything else is rolled back.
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

// Begins a transaction over the table list, runs the body, and commits when it is done. True only
// when the server accepted the COMMIT (a lost connection or a refused certification is a failure).
bool runTransaction(HostInt conn, const std::string& tables, const std::function<Step()>& body,
                    const Failure& onFailure);

} // namespace suite
