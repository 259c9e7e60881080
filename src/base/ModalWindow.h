// The life of a modal window of the module: made from its form, bound to the controller that holds
// its controls, prepared (its handlers, what its creation does), shown modally unless preparing
// already closed it, and unbound on every way out, an exception included, before it goes.
#pragma once

#include "forms/Forms.h"

#include <functional>

namespace module {

struct ControllerBinding {
    std::function<void(forms::Window&)> bind;
    std::function<void()> unbind;
};

template <class Controller> ControllerBinding boundTo(Controller& controller) {
    return {[&controller](forms::Window& w) { controller.bind(w); }, [&controller] { controller.unbind(); }};
}

void runModalWindow(const forms::FormSpec& form, const std::function<void(forms::Window&)>& prepare,
                    const ControllerBinding& binding = {});

} // namespace module
