#include "store/Text.h"

#include "store/TextCodec.h"

#include <algorithm>

namespace text {

namespace {

bool isAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Length of the UTF-8 sequence that starts with lead byte c.
std::size_t sequenceLength(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    return 4;
}

} // namespace

// ASCII reads the same in both sets and needs no conversion.
std::optional<std::string> utf8ToGbk(std::string_view utf8) {
    if (isAscii(utf8)) return std::string(utf8);
    if (!isValidUtf8(utf8)) return std::nullopt;
    return encodeGbk(utf8);
}

std::optional<std::string> gbkToUtf8(std::string_view gbk) {
    if (isAscii(gbk)) return std::string(gbk);
    return decodeGbk(gbk);
}

// Well-formed UTF-8: no stray continuation byte, no overlong form, no surrogate, nothing beyond
// U+10FFFF, no sequence cut short.
bool isValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        char32_t min, value;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2, min = 0x80, value = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, min = 0x800, value = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4, min = 0x10000, value = c & 0x07;
        } else {
            return false;
        }
        if (s.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            value = (value << 6) | (next & 0x3F);
        }
        if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

std::size_t gbkLength(std::string_view utf8) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size(); i += sequenceLength(static_cast<unsigned char>(utf8[i])))
        n += static_cast<unsigned char>(utf8[i]) < 0x80 ? 1 : 2;
    return n;
}

std::string gbkPrefix(std::string_view utf8, std::size_t bytes) {
    std::size_t i = 0, used = 0;
    while (i < utf8.size()) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const std::size_t width = c < 0x80 ? 1 : 2;
        if (used + width > bytes) break;
        used += width;
        i += sequenceLength(c);
    }
    return std::string(utf8.substr(0, std::min(i, utf8.size())));
}

} // namespace text
