// The checks a backend's window makes on each row of its form table as it adds the control: a name
// is declared once, and a control placed in a container comes after that container.
#pragma once

#include "forms/Forms.h"

#include <stdexcept>
#include <string>

namespace forms {

// The peer of the container that holds the row's control, null for one placed on the window itself.
// `byName` maps the names added so far to peers that offer childArea(page).
template <class Peers>
typename Peers::mapped_type containerFor(const Peers& byName, const std::string& formName,
                                         const ControlSpec& spec) {
    if (byName.count(spec.name))
        throw std::invalid_argument("form " + formName + " declares " + spec.name + " twice");
    if (spec.parent.empty()) return nullptr;
    auto container = byName.find(spec.parent);
    if (container == byName.end() || !container->second->childArea(spec.page))
        throw std::invalid_argument("form " + formName + ": " + spec.name + " is placed in " + spec.parent +
                                    ", which is no container declared before it");
    return container->second;
}

} // namespace forms
