// The checks of the database after a load run, in SQL: the invariants of the task tables and
// every success a user was told against what is stored.
#pragma once

#include "bench/Database.h"
#include "bench/load/Records.h"

#include <string>
#include <vector>

namespace load {

// Where the run began: rows above these ids were written during it.
struct Baseline {
    long long transition = 0, logEntry = 0, journalRow = 0;
    static Baseline read(bench::Database& admin);
};

struct Violation {
    std::string check;
    long long count = 0;
    std::vector<std::string> rows; // the first few, fields separated by " | "
};

std::vector<Violation> check(bench::Database& admin, const Baseline&, const std::vector<Claim>& claims);

} // namespace load
