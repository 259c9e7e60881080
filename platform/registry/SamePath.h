// How the store compares key and value names.
#pragma once

#include <string_view>

namespace registry {

// As the registry compares them: ASCII letters without case, everything else exactly.
bool samePath(std::string_view a, std::string_view b);

} // namespace registry
