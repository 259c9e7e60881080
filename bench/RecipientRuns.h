// The recipient's operations: the task centre's lists and paging, search, and a task's way from
// opening through acceptance to the completion request.
#pragma once

#include "bench/Company.h"
#include "bench/Session.h"

namespace bench {

void measureRecipient(Session&, const Company&);

} // namespace bench
