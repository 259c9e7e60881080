// The summary table of a load run: throughput, latency per operation, what the users were told
// that went wrong, the server's deadlocks and lock waits, and the invariant violations with rows.
#pragma once

#include "bench/load/Checks.h"
#include "bench/load/Records.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace load {

// Processor time over the run, in seconds: whether the sessions waited for the database or for a
// processor.
struct CpuFigures {
    double wallSeconds = 0;       // from the first session's start to the last one's end
    double sessions = 0;          // all the sessions' processes together
    std::optional<double> server; // the database server, when it runs on this machine
    double machineBusy = 0;       // every process of the machine, ours and others'
    int processors = 0;
    std::string loadBefore, loadAfter; // load averages of the machine
};

struct RunFigures {
    std::string heading; // date, machine, sessions, seconds, pauses
    double seconds = 0;
    std::vector<std::vector<Record>> sessions;
    std::vector<std::string> sessionFailures; // sessions that did not finish as they should
    long long deadlocks = 0, lockWaits = 0, lockWaitMs = 0;
    std::vector<Violation> violations;
    CpuFigures cpu;
};

// Prints the tables; true when the run passed: no user-visible error other than a conflict
// message, no failed session or operation, no violation.
bool summarize(std::ostream&, const RunFigures&);

} // namespace load
