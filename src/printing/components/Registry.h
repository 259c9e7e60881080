// The current user's settings store. A path is a key path and a value name joined by "\", as in
// "software\打印设置\ID". Numbers are 32-bit, texts UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace registry {

// A missing value, or one of the other type, reads as 0 or the empty text.
std::int32_t readNumber(std::string_view path);
std::string readText(std::string_view path);

// False when the store could not be written; the value is then not stored.
bool writeNumber(std::string_view path, std::int32_t value);
bool writeText(std::string_view path, std::string_view value);

} // namespace registry
