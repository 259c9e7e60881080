// The recipient's main path with the keyboard alone, the same keys on every build: open a task from
// the list with Enter, accept it, write a report (Esc asks before the typed letter goes) and send it,
// print the list with Ctrl+P, page the preview and close every window with Esc.
#pragma once

#include "XSession.h"

#include "support/TestDatabase.h"

#include <functional>
#include <string>

namespace desktop {

// The task centre of employee 0002 of the demo data is shown, nothing else; picture saves a picture
// of the screen under a name. Ends with the Esc that closes the task centre.
void walkTheMainPathWithKeys(XSession&, testing_support::TestDatabase&,
                             const std::function<void(const std::string&)>& picture);

} // namespace desktop
