// What one headless backend knows, shared with its windows and timers so that either may outlive
// the backend object.
#pragma once

#include "headless/Headless.h"

#include <map>

namespace headless::detail {

class WindowImpl;
class TimerImpl;

struct State {
    forms::Backend* backend = nullptr;                // nullptr once the backend is gone
    std::map<forms::Handle, forms::Control*> handles; // live windows and their controls
    std::vector<WindowImpl*> windows;                 // live windows, in creation order
    std::vector<WindowImpl*> modal;                   // windows in showModal, innermost last
    std::vector<TimerImpl*> timers;
    std::vector<std::string> failures;
    long long now = 0;
    long long timerStarts = 0; // orders timers that fall due together
    int shows = 0;             // orders windows by when they were last shown
    int raises = 0;            // orders windows by when they last came to the front

    forms::Observer* observer() const { return backend ? backend->observer() : nullptr; }
};

} // namespace headless::detail
