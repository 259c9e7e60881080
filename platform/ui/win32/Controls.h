// The one place where a control kind becomes its native peer.
#pragma once

#include "ControlBase.h"

#include <memory>

namespace win32forms {

std::unique_ptr<Peer> makeControl(const Context&);

} // namespace win32forms
