// The actions and checks of a scenario, done on a window as a user does them: only on controls that
// are visible and enabled, each firing the one portable event the user's gesture fires.
#pragma once

#include "Scenario.h"

#include <optional>
#include <string>

namespace scenario {

// Runs one action or check on the window; the reason when it cannot be done or the check fails.
std::optional<std::string> perform(const Statement&, forms::Window&);

} // namespace scenario
