// The comma-separated text files an administrator loads (the calendar, the department heads): one
// record a line; empty lines, lines starting with '#' and a first line equal to the header are
// ignored; a UTF-8 byte-order mark and line ends of either kind are accepted.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace store {

// Calls `record` with the number and text of each line that holds a record, in order. The first
// reason it gives stops the walk: "line 3: <reason>: <the line>". Nothing when every line was taken.
std::optional<std::string>
eachRecord(std::string_view fileUtf8, std::string_view header,
           const std::function<std::optional<std::string>(int, std::string_view)>& record);

// The line's fields at its commas, each without its outer blanks; the last field takes the rest of
// the line, commas included. Nothing when the line has fewer than `count` fields.
std::optional<std::vector<std::string>> fields(std::string_view line, std::size_t count);

} // namespace store
