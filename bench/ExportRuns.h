// A list of 10,000 tasks exported from the task centre to CSV and to XLSX: every row of the query
// read once and written, next to the floor of that query.
#pragma once

#include "bench/Company.h"
#include "bench/Session.h"

namespace bench {

void measureExport(Session&, const Company&);

} // namespace bench
