// Reading and saving an issuer's recurring tasks, for the series windows.
#pragma once

#include "daily/Series.h"
#include "suite/Actor.h"
#include "suite/Transaction.h"

#include <optional>
#include <string>
#include <vector>

namespace daily {

// The issuer's series in id order; nothing when they cannot be read.
std::optional<std::vector<Series>> seriesOf(const std::string& issuer);

struct PublishedOccurrence {
    std::string day, effective, end; // the rule day and the task's dates
    long long task = 0;              // 0 when the task was deleted since
};

// The series' occurrences, latest first; nothing when they cannot be read.
std::optional<std::vector<PublishedOccurrence>> occurrencesOf(long long seriesId);

// A new series (id 0) or the issuer's changed one: stored when the outcome says so, with its id;
// a conflict when the series is not the actor's or was deleted meanwhile.
struct SavedSeries {
    suite::Outcome outcome = suite::Outcome::failed;
    long long id = 0;
};
SavedSeries saveSeries(const suite::Actor&, const Series&);

// Pauses or resumes the actor's series.
suite::Outcome setSeriesActive(const suite::Actor&, long long seriesId, bool active);

// "每周一、三", "每月 5 日", "每月第 3 个工作日", "每 5 个工作日": the rule as the list shows it.
std::string ruleText(const Recurrence&);

} // namespace daily
