#include "store/WorkingDays.h"

#include <charconv>

namespace store {

using namespace std::chrono;

namespace {

std::optional<int> number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

std::optional<Day> parseDay(std::string_view text) {
    const auto first = text.find('-');
    const auto second = first == std::string_view::npos ? first : text.find('-', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const auto y = number(text.substr(0, first));
    const auto m = number(text.substr(first + 1, second - first - 1));
    const auto d = number(text.substr(second + 1));
    if (!y || !m || !d || *y < 1 || *y > 9999 || *m < 1 || *d < 1) return std::nullopt;
    const year_month_day date{year{*y}, month{unsigned(*m)}, day{unsigned(*d)}};
    if (!date.ok()) return std::nullopt;
    return sys_days{date};
}

std::string dayText(Day d) {
    const year_month_day date{d};
    return std::to_string(int(date.year())) + "-" + std::to_string(unsigned(date.month())) + "-" +
           std::to_string(unsigned(date.day()));
}

int yearOf(Day d) {
    return int(year_month_day{d}.year());
}

void WorkingCalendar::loadYear(int year) {
    years_.insert(year);
}

void WorkingCalendar::mark(Day d, DayKind kind) {
    marked_[d] = kind;
}

bool WorkingCalendar::isWorkingDay(Day d) const {
    if (!hasYear(yearOf(d))) return true;
    if (const auto found = marked_.find(d); found != marked_.end()) return found->second == DayKind::workday;
    const weekday w{d};
    return w != Saturday && w != Sunday;
}

Day WorkingCalendar::addWorkingDays(Day d, int n) const {
    const days step{n < 0 ? -1 : 1};
    for (int left = n < 0 ? -n : n; left > 0;) {
        d += step;
        if (isWorkingDay(d)) --left;
    }
    return d;
}

int WorkingCalendar::workingDaysBetween(Day from, Day to) const {
    int count = 0;
    for (Day d = from + days{1}; d <= to; d += days{1})
        if (isWorkingDay(d)) ++count;
    return count;
}

std::optional<Day> WorkingCalendar::nthWorkingDayOfMonth(int y, unsigned m, int n) const {
    if (n < 1) return std::nullopt;
    const year_month ym{year{y}, month{m}};
    int seen = 0;
    for (Day d = sys_days{ym / 1}; d <= sys_days{ym / last}; d += days{1})
        if (isWorkingDay(d) && ++seen == n) return d;
    return std::nullopt;
}

} // namespace store
