// What the free-text columns can hold, checked before a write is sent: the module never relies on
// the server's sql_mode to refuse an over-long text, and a text beyond the server's packet limit
// would cost the connection.
#pragma once

#include "store/Db.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace store {

// Titles as typed (task and letter titles), in characters.
inline constexpr std::size_t titleCharacters = 30;
// A TEXT column (contents), in bytes of the stored UTF-8.
inline constexpr std::size_t textBytes = 65535;

// The characters (code points) of a UTF-8 text.
std::size_t characterCount(std::string_view utf8);

// Why a typed text cannot be stored as it stands, as the message's extra text ("任务标题超过30个
// 字符", "任务内容含有无法保存的字符"): too long for its column, or holding a character the
// connection cannot carry, or (a content) too long for one statement to the server, whose packet
// limit counts the text as sent, in the connection's character set and escaped. Nothing when it can
// be stored byte for byte.
std::optional<std::string> whyTitleUnstorable(Connection, std::string_view label, std::string_view utf8);
std::optional<std::string> whyTextUnstorable(Connection, std::string_view label, std::string_view utf8);

} // namespace store
