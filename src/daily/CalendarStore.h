// The company calendar in the module's tables (zg_rw_calendar, zg_rw_calendar_years): read once
// per run, and replaced year by year from a calendar file.
#pragma once

#include "store/WorkingDays.h"

#include <optional>
#include <string>
#include <string_view>

namespace daily {

// The calendar of the years from `from` to `to`; nothing when it cannot be read.
std::optional<store::WorkingCalendar> loadCalendar(int from, int to);

struct ImportResult {
    bool stored = false;
    std::string report; // what changed, or why nothing was loaded
};

// Replaces the days of every year the file holds, in one transaction: a malformed line loads nothing.
ImportResult importCalendar(std::string_view fileUtf8);

} // namespace daily
