#include "daily/Ladder.h"

#include "daily/NameTable.h"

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

std::optional<DueStep> dueStep(const std::vector<LadderStep>& ladder, const store::WorkingCalendar& calendar,
                               store::Day end, store::Day today) {
    std::optional<DueStep> due;
    store::Day dueDay{};
    for (const LadderStep& step : ladder) {
        const store::Day day = calendar.addWorkingDays(end, step.offsetDays);
        if (day > today) continue;
        DueStep found{std::to_string(step.number), &step};
        store::Day foundDay = day;
        if (step.repeatEvery > 0) {
            const int round = calendar.workingDaysBetween(day, today) / step.repeatEvery;
            if (round > 0) {
                found.key += "#" + std::to_string(round);
                foundDay = calendar.addWorkingDays(day, round * step.repeatEvery);
            }
        }
        // The later day wins; on the same day, the step further up the ladder.
        if (!due || foundDay > dueDay || (foundDay == dueDay && step.number > due->step->number)) {
            due = found;
            dueDay = foundDay;
        }
    }
    return due;
}

std::vector<LadderStep> reminderOnlyLadder(int days) {
    return {{1, -days, Whom::recipient, 0}};
}

} // namespace daily
