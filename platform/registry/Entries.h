// What both settings stores share: paths compared as the registry compares them, and the reads and
// writes of single values on top of readAll and writeAll.
#pragma once

#include <string_view>

namespace registry {

// Key and value names compare as the registry compares them: ASCII letters without case.
bool samePath(std::string_view a, std::string_view b);

} // namespace registry
