// UTF-8 to UTF-16 and back for the system's W calls (Windows build only): one pair for the windows,
// the report's painter and printer and the settings store. A malformed sequence becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace text {

std::wstring wide(std::string_view utf8);
std::string utf8(std::wstring_view utf16);

} // namespace text
