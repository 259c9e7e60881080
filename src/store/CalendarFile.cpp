#include "store/CalendarFile.h"

#include "store/Lengths.h"
#include "store/TextFile.h"

#include <map>

namespace store {

namespace {

std::optional<DayKind> kindOf(std::string_view word) {
    if (word == "休" || word == "holiday") return DayKind::holiday;
    if (word == "班" || word == "workday") return DayKind::workday;
    return std::nullopt;
}

} // namespace

std::variant<CalendarFile, std::string> parseCalendarFile(std::string_view text) {
    CalendarFile file;
    std::map<Day, int> lineOfDay;
    const auto refused = eachRecord(
        text, "date,kind,name", [&](int number, std::string_view line) -> std::optional<std::string> {
            // A line without a name has two fields.
            auto f = fields(line, 3);
            if (!f) f = fields(line, 2);
            if (!f) return "expected date,kind,name";
            const auto day = parseDay((*f)[0]);
            if (!day) return "the date is not a date of the form 2027-1-4";
            const auto kind = kindOf((*f)[1]);
            if (!kind) return "the kind is neither 休 (holiday) nor 班 (workday)";
            const std::string name = f->size() > 2 ? (*f)[2] : "";
            if (characterCount(name) > calendarNameLength)
                return "the name is longer than " + std::to_string(calendarNameLength) + " characters";
            if (const auto [at, fresh] = lineOfDay.emplace(*day, number); !fresh)
                return "the date is already on line " + std::to_string(at->second);
            file.entries.push_back({*day, *kind, name});
            file.years.insert(yearOf(*day));
            return std::nullopt;
        });
    if (refused) return *refused;
    return file;
}

} // namespace store
