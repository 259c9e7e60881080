// The company's working days. A year for which a calendar was loaded works Monday to Friday except
// its holidays, and on its make-up working days (调休) even when they fall on a weekend. A year
// without a calendar counts every day, so that "N working days" means N calendar days there, as it
// did before calendars existed.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace store {

using Day = std::chrono::sys_days;

// "2027-1-4" or "2027-01-04"; nothing for any other text or an impossible date.
std::optional<Day> parseDay(std::string_view text);
// The stored date form, "2027-1-4".
std::string dayText(Day);
int yearOf(Day);

enum class DayKind { holiday, workday };

class WorkingCalendar {
  public:
    // The days of the loaded years that differ from their weekday: holidays and make-up days.
    void loadYear(int year);
    void mark(Day, DayKind);

    bool hasYear(int year) const { return years_.contains(year); }
    bool isWorkingDay(Day) const;
    // The day n working days after (n > 0) or before (n < 0) the day; the day itself for 0.
    Day addWorkingDays(Day, int n) const;
    // The working days after from up to and including to; 0 when to is not after from.
    int workingDaysBetween(Day from, Day to) const;
    // The n-th working day (from 1) of the month, or nothing when the month has fewer.
    std::optional<Day> nthWorkingDayOfMonth(int year, unsigned month, int n) const;

  private:
    std::set<int> years_;
    std::map<Day, DayKind> marked_;
};

} // namespace store
