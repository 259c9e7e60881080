// The windows for a host that installs no backend of its own, as the suite's host does: installed at
// the first export call. The library's link provides it: the native one on Windows, none elsewhere.
#pragma once

#include "forms/Forms.h"

#include <memory>

namespace module {

std::unique_ptr<forms::Backend> makeDefaultBackend(); // null: the host must install one

} // namespace module
