// The load run: the users' sessions started as processes of their own at the same moment, their
// records gathered, the server's lock figures read before and after, the database checked.
#pragma once

#include <string>

namespace load {

struct RunOptions {
    std::string defaultsFile;      // the application account: the sessions' connections
    std::string adminDefaultsFile; // the administrator: setup, server status, checks
    std::string database, module = "task_dispatch.so";
    int sessions = 10;
    double seconds = 30;
    int pauseMin = 0, pauseMax = 0;
};

// Returns the exit status: 0 when the run passed, 1 when it did not.
int runLoad(const RunOptions&, const std::string& program);

} // namespace load
