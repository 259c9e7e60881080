#include "daily/Recurrence.h"

#include "daily/NameTable.h"
#include <algorithm>

namespace daily {

using namespace std::chrono;
using store::Day;

namespace {

constexpr NameTable<Rule, 4> names = {{{Rule::weekly, "weekly"},
                                       {Rule::monthDay, "monthday"},
                                       {Rule::monthWorkingDay, "monthworkday"},
                                       {Rule::everyWorkingDays, "everyn"}}};

Day nextWorkingDay(const store::WorkingCalendar& calendar, Day d) {
    return calendar.isWorkingDay(d) ? d : calendar.addWorkingDays(d, 1);
}

// The rule days from `from` up to `to`, in order.
std::vector<Day> ruleDays(const Recurrence& r, const store::WorkingCalendar& calendar, Day from, Day to) {
    std::vector<Day> out;
    if (r.rule == Rule::everyWorkingDays) {
        // Counted from the first day, whatever the window.
        for (Day d = nextWorkingDay(calendar, r.first); d <= to;
             d = calendar.addWorkingDays(d, std::max(1, r.n)))
            if (d >= from) out.push_back(d);
        return out;
    }
    for (Day d = from; d <= to; d += days{1}) {
        const year_month_day date{d};
        bool falls = false;
        if (r.rule == Rule::weekly) {
            falls = (r.weekdays >> (weekday{d}.iso_encoding() - 1)) & 1u;
        } else if (r.rule == Rule::monthDay) {
            // Day 31 of a shorter month is its last day.
            const auto last = year_month_day_last{date.year(), month_day_last{date.month()}}.day();
            falls = unsigned(date.day()) == std::min(unsigned(std::max(1, r.n)), unsigned(last));
        } else {
            falls = calendar.nthWorkingDayOfMonth(int(date.year()), unsigned(date.month()), r.n) == d;
        }
        if (falls) out.push_back(d);
    }
    return out;
}

} // namespace

const char* ruleName(Rule rule) {
    return nameIn(names, rule);
}

std::optional<Rule> ruleNamed(std::string_view name) {
    return valueIn(names, name);
}

std::vector<Occurrence> dueOccurrences(const Recurrence& r, const store::WorkingCalendar& calendar,
                                       std::optional<Day> lastPublished, Day today, int limit) {
    limit = std::max(1, limit);
    const Day until = r.last ? std::min(*r.last, today) : today;
    // A rule day at most a month (and the free days after it) before today can start today; older
    // ones matter only for a run that publishes several missed ones.
    Day from = std::max(r.first, today - days{31 * (limit + 1) + 31});
    if (lastPublished) from = std::max(from, *lastPublished + days{1});
    std::vector<Occurrence> out;
    std::optional<Day> lastStart;
    if (lastPublished) lastStart = nextWorkingDay(calendar, *lastPublished);
    for (const Day day : ruleDays(r, calendar, from, until)) {
        const Day start = nextWorkingDay(calendar, day);
        if (start > today || (lastStart && start <= *lastStart)) continue;
        lastStart = start;
        out.push_back({day, start, calendar.addWorkingDays(start, std::max(1, r.runDays) - 1)});
    }
    if (out.size() > std::size_t(limit)) out.erase(out.begin(), out.end() - limit);
    return out;
}

} // namespace daily
