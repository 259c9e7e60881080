// The text form of a year's calendar: one line per day that differs from its weekday,
// "date,kind,name" (2027-2-6,休,春节 or 2027-2-14,班,春节调休; the kinds may also be written holiday
// and workday). Empty lines, lines starting with '#' and a first line "date,kind,name" are ignored.
#pragma once

#include "store/WorkingDays.h"

#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace store {

struct CalendarEntry {
    Day day;
    DayKind kind;
    std::string name;
};

struct CalendarFile {
    std::vector<CalendarEntry> entries; // in the file's order
    std::set<int> years;                // the years the file holds days of
};

// Longest name kept, in characters.
inline constexpr std::size_t calendarNameLength = 50;

// The file's days, or the reason its first malformed line is refused: "line 3: ...: <the line>".
std::variant<CalendarFile, std::string> parseCalendarFile(std::string_view utf8);

} // namespace store
