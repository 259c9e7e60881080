// The summary table of a load run: throughput, latency per operation, what the users were told
// that went wrong, the server's deadlocks and lock waits, and the invariant violations with rows.
#pragma once

#include "bench/load/Checks.h"
#include "bench/load/Records.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace load {

struct RunFigures {
    std::string heading; // date, machine, sessions, seconds, pauses
    double seconds = 0;
    std::vector<std::vector<Record>> sessions;
    std::vector<std::string> sessionFailures; // sessions that did not finish as they should
    long long deadlocks = 0, lockWaits = 0, lockWaitMs = 0;
    std::vector<Violation> violations;
};

// Prints the tables; true when the run passed: no user-visible error other than a conflict
// message, no failed session or operation, no violation.
bool summarize(std::ostream&, const RunFigures&);

} // namespace load
