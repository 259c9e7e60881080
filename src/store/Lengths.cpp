#include "store/Lengths.h"

#include "store/ConnectionState.h"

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
    const auto tooLong = [&](std::size_t bytes) {
        return std::string(label) + "超过" + std::to_string(bytes) + "字节";
    };
    if (utf8.size() > textBytes) return tooLong(textBytes);
    if (auto why = unstorable(c, label, utf8)) return why;
    // The server refuses a statement beyond its packet limit and drops the connection with it: a text
    // that could not be sent even with nothing else in its statement is refused here.
    const std::size_t limit = statementLimit(c);
    if (limit <= statementReserve) return std::nullopt;
    const std::size_t sendable = limit - statementReserve;
    const auto quoted = bind(c, "?", {Text{utf8}});
    const auto bytes = quoted ? toConnectionText(c, *quoted) : std::nullopt;
    if (bytes && bytes->size() > sendable) return tooLong(sendable);
    return std::nullopt;
}

} // namespace store
