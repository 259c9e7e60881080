// The platform's GBK conversion behind store/Text.h: iconv on Linux, code page 936 on Windows. Both
// refuse, rather than replace, what the other side cannot hold.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text {

// Well-formed UTF-8 (not ASCII only) to GBK.
std::optional<std::string> encodeGbk(std::string_view utf8);
// GBK to UTF-8; nothing for a byte sequence that is not a GBK character.
std::optional<std::string> decodeGbk(std::string_view gbk);

} // namespace text
