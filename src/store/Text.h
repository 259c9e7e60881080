// Text conversion. Inside the module every text is UTF-8; at every boundary the suite fixes (exported
// functions, sibling services, a GBK connection) texts are GBK. A character that the target cannot
// hold is an error, never a silent substitute.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace text {

std::optional<std::string> utf8ToGbk(std::string_view utf8);
std::optional<std::string> gbkToUtf8(std::string_view gbk);
bool isValidUtf8(std::string_view);

// The number of bytes the text takes in GBK: one for ASCII, two for every other character.
std::size_t gbkLength(std::string_view utf8);

// The first `bytes` GBK bytes of the text, never splitting a character.
std::string gbkPrefix(std::string_view utf8, std::size_t bytes);

} // namespace text
