// The actions and checks of a scenario. Actions are the headless backend's simulated user actions, the
// same the tests use: refused on a control hidden or disabled (itself or a container) or on a window
// behind its modal window, each firing the events the user's gesture fires.
#pragma once

#include "Scenario.h"

#include <optional>
#include <string>

namespace scenario {

// Runs one action or check on the window; the reason when it cannot be done or the check fails.
std::optional<std::string> perform(const Statement&, forms::Window&);

} // namespace scenario
