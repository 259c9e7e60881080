// The escalation ladder of an assignment: which of its steps is due on a day. Only the latest step
// whose day has come is due; a step passed over while the job did not run is not sent late, so that
// one run never sends an assignment's whole ladder at once.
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

// The step due today for an assignment whose task ends on `end`; nothing when no step's day has
// come yet.
std::optional<DueStep> dueStep(const std::vector<LadderStep>&, const store::WorkingCalendar&, store::Day end,
                               store::Day today);

// The default ladder when neither the issuer nor the company has one: the reminder `days` working
// days before the end date.
std::vector<LadderStep> reminderOnlyLadder(int days);

} // namespace daily
