// What the free-text columns can hold, checked before a write is sent: the module never relies on
// the server's sql_mode to refuse an over-long text, and a text beyond the server's packet limit
// would cost the connection.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace store {

// Titles as typed (task and letter titles), in characters.
inline constexpr std::size_t titleCharacters = 30;
// A TEXT column (contents), in bytes of the stored UTF-8.
inline constexpr std::size_t textBytes = 65535;

// The message's extra text saying what is too long ("任务标题超过30个字符"), or nothing when the
// title fits.
std::optional<std::string> titleTooLong(std::string_view label, std::string_view utf8);
// The same for a content by its bytes.
std::optional<std::string> textTooLong(std::string_view label, std::string_view utf8);

} // namespace store
