// Recurring tasks (zg_rw_series): what each occurrence publishes and when. The daily job publishes
// the occurrences due through the publish operation, each an ordinary task, and records each in
// zg_rw_series_occurrences in the same transaction, so that it is published at most once.
#pragma once

#include "daily/Recurrence.h"
#include "store/Db.h"
#include "store/WorkingDays.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace daily {

struct Series {
    long long id = 0;
    std::string issuer;
    std::string departments, employees; // id lists of 类别编号 and 员工编号, as zg_rwnr keeps them
    std::string title, content;
    Recurrence recurrence;
    int catchUp = 1; // how many missed occurrences a late run publishes
    bool active = true;
};

// The columns a series is read from, of zg_rw_series under the alias s, and the series of a row that
// begins with them; nothing for a rule this version does not know.
extern const char* const seriesColumns;
std::optional<Series> seriesFrom(const store::ResultSet&);

struct OccurrencesPublished {
    int published = 0, late = 0; // late: published on a day after their own start
    std::map<std::string, int> skipped;
    std::optional<std::string> failure; // the occurrence that could not be published; the run stops
};

// Publishes every active series' occurrences due today, oldest first, series by series.
OccurrencesPublished publishOccurrences(const store::WorkingCalendar&, store::Day today);

} // namespace daily
