// The actions and checks of a scenario. Actions are the backend's user actions (ui::UserActions):
// refused on a control hidden or disabled (itself or a container) or on a window behind its modal
// window, each producing what the user's gesture produces.
#pragma once

#include "Scenario.h"
#include "UserActions.h"

#include <optional>
#include <string>

namespace scenario {

// Runs one action or check on the window; the reason when it cannot be done or the check fails.
std::optional<std::string> perform(const Statement&, forms::Window&, ui::UserActions&);

} // namespace scenario
