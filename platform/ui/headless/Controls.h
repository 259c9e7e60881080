// The headless control of a declared kind.
#pragma once

#include "Control.h"

#include <memory>

namespace headless::detail {

std::unique_ptr<forms::Control> makeControl(forms::Window&, const forms::ControlSpec&);
// The item-holding kinds, in Lists.cpp.
std::unique_ptr<forms::Control> makeListView(forms::Window&, const forms::ControlSpec&);
std::unique_ptr<forms::Control> makeTreeView(forms::Window&, const forms::ControlSpec&);
std::unique_ptr<forms::Control> makeCheckListBox(forms::Window&, const forms::ControlSpec&);

} // namespace headless::detail
