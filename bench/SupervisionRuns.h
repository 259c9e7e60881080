// The supervisor's work: a large task's recipient progress, one month's statistics of the whole
// company, and urging many recipients at once.
#pragma once

#include "bench/Company.h"
#include "bench/Session.h"

namespace bench {

void measureSupervision(Session&, const Company&);

} // namespace bench
