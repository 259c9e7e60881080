/*
 * Computes which steps of a ladder are due on a day, counting in working days from the task's end
 * date. earliestEnd turns the same arithmetic round, so that a caller can leave out tasks too old
 * to matter before dueSteps looks at each one.
 */
#include "daily/Ladder.h"

#include "daily/NameTable.h"

#include <algorithm>

namespace daily {

namespace {

constexpr NameTable<Whom, 4> names = {{{Whom::recipient, "recipient"},
                                       {Whom::head, "head"},
                                       {Whom::supervisor, "supervisor"},
                                       {Whom::issuer, "issuer"}}};

} // namespace

const char* whomName(Whom whom) {
    return nameIn(names, whom);
}

std::optional<Whom> whomNamed(std::string_view name) {
    return valueIn(names, name);
}

std::vector<DueStep> dueSteps(const std::vector<LadderStep>& ladder, const store::WorkingCalendar& calendar,
                              store::Day end, store::Day today, store::Day notBefore) {
    std::vector<DueStep> due;
    for (const LadderStep& step : ladder) {
        store::Day day = calendar.addWorkingDays(end, step.offsetDays);
        if (day > today) continue;
        DueStep found{std::to_string(step.number), &step};
        if (step.repeatEvery > 0) {
            // With repeatEvery 2 and 5 working days since the step's day, round is 2, the key of
            // step 4 becomes "4#2" and the day moves on by 4.
            const int round = calendar.workingDaysBetween(day, today) / step.repeatEvery;
            if (round > 0) {
                found.key += "#" + std::to_string(round);
                day = calendar.addWorkingDays(day, round * step.repeatEvery);
            }
        }
        if (day >= notBefore) due.push_back(found);
    }
    return due;
}

std::optional<store::Day> earliestEnd(const std::vector<LadderStep>& ladder,
                                      const store::WorkingCalendar& calendar, store::Day notBefore) {
    int latest = 0;
    for (const LadderStep& step : ladder) {
        if (step.repeatEvery > 0) return std::nullopt;
        latest = std::max(latest, step.offsetDays);
    }
    // Offsets -1 and 1 give latest 1, so 2 working days before notBefore: one more than needed, as
    // dueSteps decides exactly.
    return calendar.addWorkingDays(notBefore, -latest - 1);
}

std::vector<LadderStep> defaultLadder(int days) {
    return {{1, -days, Whom::recipient, 0}, {2, 1, Whom::issuer, 0}};
}

} // namespace daily
