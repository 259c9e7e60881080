// The current user's settings store. A path is a key path and a value name joined by "\", as in
// "software\打印设置\ID". Numbers are 32-bit, texts UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace registry {

struct Entry {
    std::string path;
    std::variant<std::int32_t, std::string> value;
};

// Every value of the key ("software\打印设置"), read at once, each under its whole path. A store
// that is damaged or cannot be read has told the user so and reads as empty.
std::vector<Entry> readKey(std::string_view key);
// A value of what readKey gave; a missing value, or one of the other type, reads as 0 or the empty text.
std::int32_t numberIn(const std::vector<Entry>&, std::string_view path);
std::string textIn(const std::vector<Entry>&, std::string_view path);

// Stores all the entries in one replacement of the store, under a lock that the user's other
// processes respect, so that two saves never mix. False, with nothing stored, when the store cannot
// be written, or cannot be read and would lose what it holds.
bool writeAll(const std::vector<Entry>&);

// One value read or written alone, as above.
std::int32_t readNumber(std::string_view path);
std::string readText(std::string_view path);
bool writeNumber(std::string_view path, std::int32_t value);
bool writeText(std::string_view path, std::string_view value);

} // namespace registry
