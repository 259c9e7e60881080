// The days on which a recurring task's occurrences fall. An occurrence whose rule day is a free day
// starts on the next working day; it keeps its rule day as its key.
#pragma once

#include "store/WorkingDays.h"

#include <optional>
#include <string_view>
#include <vector>

namespace daily {

enum class Rule { weekly, monthDay, monthWorkingDay, everyWorkingDays };

// The rule's stored name ("weekly", "monthday", "monthworkday", "everyn") and back.
const char* ruleName(Rule);
std::optional<Rule> ruleNamed(std::string_view);

struct Recurrence {
    Rule rule = Rule::weekly;
    unsigned weekdays = 0; // weekly: bit 0 Monday ... bit 6 Sunday
    int n = 1;             // the day of the month, the n-th working day, or every n working days
    int runDays = 1;       // working days each occurrence runs, its start day included
    store::Day first{};
    std::optional<store::Day> last;
};

struct Occurrence {
    store::Day ruleDay, start, end;
};

// The occurrences that have started by today and come after the rule day lastPublished, the latest
// `limit` of them (at least one), oldest first. A start shared with an earlier occurrence (a rule
// day moved onto the next one) is published once, under the earlier.
std::vector<Occurrence> dueOccurrences(const Recurrence&, const store::WorkingCalendar&,
                                       std::optional<store::Day> lastPublished, store::Day today, int limit);

} // namespace daily
