// The escalation ladder of an assignment: which of its steps are due on a day.
#pragma once

#include "store/WorkingDays.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace daily {

enum class Whom { recipient, head, supervisor, issuer };

const char* whomName(Whom);
std::optional<Whom> whomNamed(std::string_view);

struct LadderStep {
    int number = 0;
    int offsetDays = 0; // working days from the end date: -1 the working day before it, 1 the first after
    Whom whom = Whom::recipient;
    int repeatEvery = 0; // then every so many working days; 0 once
};

struct DueStep {
    std::string key; // "2", or "4#3" for the third repetition of step 4: once per assignment
    const LadderStep* step = nullptr;
};

// The steps due today for an assignment whose task ends on `end`, in the ladder's order: each step
// whose day has come and lies no earlier than notBefore (a run that missed a day by more than that
// sends nothing late); of a repeating step only its latest repetition.
std::vector<DueStep> dueSteps(const std::vector<LadderStep>&, const store::WorkingCalendar&, store::Day end,
                              store::Day today, store::Day notBefore);

// A step's day is sent late by at most this many working days.
inline constexpr int lateWorkingDays = 5;

// The earliest end date of a task that can have a step due on a day: later for ladders whose steps
// all come before or soon after the end date; nothing when a step repeats (it can be due any time).
std::optional<store::Day> earliestEnd(const std::vector<LadderStep>&, const store::WorkingCalendar&,
                                      store::Day notBefore);

// The default ladder when neither the issuer nor the company has one: the recipient's reminder `days`
// working days before the end date, and the issuer on the first working day after it.
std::vector<LadderStep> defaultLadder(int days);

} // namespace daily
