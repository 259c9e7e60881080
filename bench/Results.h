// The benchmark's table and its check of the statements' index use.
#pragma once

#include "bench/Database.h"
#include "bench/Session.h"

#include <deque>
#include <ostream>

namespace bench {

double median(std::vector<double> values);

// One line per operation: module and floor time (medians), their ratio, the statements sent on the
// connection and the module's calls of the statement and query services.
void printTable(std::ostream&, const std::deque<Measurement>&);

// Scale, operation, module and floor medians (ms; the floor empty where there is none), one
// tab-separated line per operation.
void writeMedians(std::ostream&, double scale, const std::deque<Measurement>&);

// EXPLAIN of every distinct SELECT, UPDATE and DELETE the operations sent; lists those that read a
// table in full (all of them with `everyPlan`).
void printIndexCheck(std::ostream&, Database& admin, const std::deque<Measurement>&, bool everyPlan);

} // namespace bench
