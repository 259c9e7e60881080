// Where the processor time of a run goes: the sessions' processes, the database server and the
// whole machine, read from /proc and from the sessions' resource use when they end.
#pragma once

#include "bench/Database.h"

#include <optional>
#include <string>
#include <sys/types.h>

namespace load {

// Seconds of processor time the whole machine spent outside idle and I/O wait since boot, and the
// number of its processors.
double machineBusySeconds();
int machineProcessors();

// The load average over the last minute, as /proc/loadavg gives it.
std::string loadAverage();

// The server's process on this machine, found through its pid file; nothing when the server runs
// elsewhere or its file cannot be read.
std::optional<pid_t> serverProcess(bench::Database& admin);

// Seconds of processor time the process has used; nothing when it is gone.
std::optional<double> processSeconds(pid_t);

} // namespace load
