// The report builder on a large list: no database is involved, so it is measured in rows per second.
#pragma once

#include "bench/Session.h"

namespace bench {

void measureReport(Session&);

} // namespace bench
