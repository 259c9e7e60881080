#include "store/Lengths.h"

#include <algorithm>

namespace store {

// Code points: every byte that does not continue a UTF-8 sequence starts a character.
std::size_t characterCount(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

namespace {

std::optional<std::string> unstorable(Connection c, std::string_view label, std::string_view utf8) {
    if (toConnectionText(c, utf8)) return std::nullopt;
    return std::string(label) + "含有无法保存的字符";
}

} // namespace

std::optional<std::string> whyTitleUnstorable(Connection c, std::string_view label, std::string_view utf8) {
    if (characterCount(utf8) > titleCharacters)
        return std::string(label) + "超过" + std::to_string(titleCharacters) + "个字符";
    return unstorable(c, label, utf8);
}

std::optional<std::string> whyTextUnstorable(Connection c, std::string_view label, std::string_view utf8) {
    if (utf8.size() > textBytes) return std::string(label) + "超过" + std::to_string(textBytes) + "字节";
    return unstorable(c, label, utf8);
}

} // namespace store
