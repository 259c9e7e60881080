// The issuer's operations: the issued-task management window and its lists, and a task's way from
// publication through a decision on two recipients to its deletion.
#pragma once

#include "bench/Company.h"
#include "bench/Session.h"

namespace bench {

void measureIssuer(Session&, const Company&);

} // namespace bench
