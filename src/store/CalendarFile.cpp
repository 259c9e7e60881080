#include "store/CalendarFile.h"

#include "store/Lengths.h"
#include "store/Text.h"

#include <map>

namespace store {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::optional<DayKind> kindOf(std::string_view word) {
    if (word == "休" || word == "holiday") return DayKind::holiday;
    if (word == "班" || word == "workday") return DayKind::workday;
    return std::nullopt;
}

} // namespace

std::variant<CalendarFile, std::string> parseCalendarFile(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (!text::isValidUtf8(text)) return std::string("the file is not UTF-8 text");
    CalendarFile file;
    std::map<Day, int> lineOfDay;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        const std::string_view line = trimmed(raw);
        if (line.empty() || line.starts_with('#') || (lineNumber == 1 && line == "date,kind,name")) continue;
        const auto refuse = [&](const std::string& why) {
            return "line " + std::to_string(lineNumber) + ": " + why + ": " + std::string(line);
        };
        const auto first = line.find(',');
        if (first == std::string_view::npos) return refuse("expected date,kind,name");
        const auto second = line.find(',', first + 1);
        const auto day = parseDay(trimmed(line.substr(0, first)));
        if (!day) return refuse("the date is not a date of the form 2027-1-4");
        const auto kind = kindOf(trimmed(line.substr(first + 1, second - first - 1)));
        if (!kind) return refuse("the kind is neither 休 (holiday) nor 班 (workday)");
        const std::string name(second == std::string_view::npos ? "" : trimmed(line.substr(second + 1)));
        if (characterCount(name) > calendarNameLength)
            return refuse("the name is longer than " + std::to_string(calendarNameLength) + " characters");
        if (const auto [at, fresh] = lineOfDay.emplace(*day, lineNumber); !fresh)
            return refuse("the date is already on line " + std::to_string(at->second));
        file.entries.push_back({*day, *kind, name});
        file.years.insert(yearOf(*day));
    }
    return file;
}

} // namespace store
