// The daily job on the benchmark company, with a journal, 10,000 recurring tasks, a calendar and
// the default ladder, on a fixed day: the first run of the day and a second run the same day. Each
// measured pair is undone afterwards, so that every run finds the same day's work.
#pragma once

#include "bench/Company.h"
#include "bench/Session.h"

#include <ostream>

namespace bench {

void measureDailyJob(Session&, const Company&, std::ostream& summary);

} // namespace bench
