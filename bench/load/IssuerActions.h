// What an issuer does, one operation per call: in the issued-task management window he publishes
// tasks to a department and a few colleagues, looks at his tasks' recipients, approves requests,
// terminates assignments and deletes tasks; in the task centre he looks at lists and searches.
#pragma once

#include "bench/load/UserSession.h"

namespace load {

void issuerStep(Session&, forms::Window& centre);

} // namespace load
