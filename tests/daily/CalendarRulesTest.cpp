// Working days, the calendar file, recurrence rules and the ladder, on a small calendar of 2027:
// the Spring Festival holidays 2-6 to 2-13 with the make-up Saturday 2-20, and the New Year 1-1.
#include "daily/Ladder.h"
#include "daily/Recurrence.h"
#include "store/CalendarFile.h"

#include <gtest/gtest.h>

namespace {

using store::Day;

Day d(const char* text) {
    return *store::parseDay(text);
}

store::WorkingCalendar calendar2027() {
    store::WorkingCalendar c;
    c.loadYear(2027);
    c.mark(d("2027-1-1"), store::DayKind::holiday);
    for (int day = 6; day <= 13; ++day)
        c.mark(d(("2027-2-" + std::to_string(day)).c_str()), store::DayKind::holiday);
    c.mark(d("2027-2-20"), store::DayKind::workday);
    return c;
}

TEST(WorkingDays, CountHolidaysMakeUpDaysAndYearsWithoutACalendar) {
    const auto c = calendar2027();
    struct Case {
        const char* from;
        int n;
        const char* expected;
    } cases[] = {
        {"2027-2-5", 1, "2027-2-15"},  // Friday before the holidays: next is the Monday after
        {"2027-2-15", -1, "2027-2-5"}, // and back
        {"2027-2-19", 1, "2027-2-20"}, // the make-up Saturday works
        {"2027-2-20", 1, "2027-2-22"}, // the Sunday after it does not
        {"2027-1-8", 0, "2027-1-8"},
        {"2026-12-31", 1, "2027-1-4"},   // 2027-1-1 a holiday, 1-2/1-3 a weekend
        {"2027-1-4", -1, "2026-12-31"},  // 2026 has no calendar: every day counts
        {"2026-12-26", 2, "2026-12-28"}, // a Saturday in 2026 counts too
        {"2027-12-31", 1, "2028-1-1"},   // and so does every day of 2028
    };
    for (const auto& k : cases)
        EXPECT_EQ(store::dayText(c.addWorkingDays(d(k.from), k.n)), k.expected) << k.from << " " << k.n;
    EXPECT_EQ(c.workingDaysBetween(d("2027-2-5"), d("2027-2-20")), 6);
    EXPECT_EQ(store::dayText(*c.nthWorkingDayOfMonth(2027, 2, 6)), "2027-2-15");
    EXPECT_EQ(c.nthWorkingDayOfMonth(2027, 2, 30), std::nullopt);
}

TEST(CalendarFile, ReadsDaysAndRefusesTheFirstMalformedLine) {
    const auto good = store::parseCalendarFile("\xEF\xBB\xBF"
                                               "date,kind,name\r\n# 2027\r\n2027-2-6,休,春节\r\n\r\n"
                                               "2027-02-20, 班 ,春节调休\r\n2028-1-1,holiday,\r\n");
    ASSERT_TRUE(std::holds_alternative<store::CalendarFile>(good)) << std::get<std::string>(good);
    const auto& file = std::get<store::CalendarFile>(good);
    ASSERT_EQ(file.entries.size(), 3u);
    EXPECT_EQ(file.entries[1].kind, store::DayKind::workday);
    EXPECT_EQ(file.entries[1].name, "春节调休");
    EXPECT_EQ(file.years, (std::set<int>{2027, 2028}));

    const std::pair<const char*, const char*> bad[] = {
        {"2027-2-6,休,春节\n2027-2-30,休,春节\n",
         "line 2: the date is not a date of the form 2027-1-4: 2027-2-30,休,春节"},
        {"2027-2-6\n", "line 1: expected date,kind,name: 2027-2-6"},
        {"2027-2-6,假,春节\n", "line 1: the kind is neither 休 (holiday) nor 班 (workday): 2027-2-6,假,春节"},
        {"2027-2-6,休,a\n2027-02-06,班,b\n", "line 2: the date is already on line 1: 2027-02-06,班,b"},
        {"date,kind,name\n2027-2-6,休,春节\ndate,kind,name\n",
         "line 3: the date is not a date of the form 2027-1-4: date,kind,name"},
    };
    for (const auto& [text, why] : bad) {
        const auto parsed = store::parseCalendarFile(text);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << text;
        EXPECT_EQ(std::get<std::string>(parsed), why);
    }
    EXPECT_TRUE(std::holds_alternative<std::string>(
        store::parseCalendarFile("2027-2-6,休," + std::string(51, 'x') + "\n")));
}

std::vector<std::string> startsOf(const std::vector<daily::Occurrence>& occurrences) {
    std::vector<std::string> out;
    for (const auto& o : occurrences)
        out.push_back(store::dayText(o.ruleDay) + ">" + store::dayText(o.start) + ".." +
                      store::dayText(o.end));
    return out;
}

TEST(Recurrence, OccurrencesMoveOffFreeDaysAndALateRunPublishesUpToItsLimit) {
    const auto c = calendar2027();
    daily::Recurrence monday{daily::Rule::weekly, 1u << 0, 1, 3, d("2027-1-4"), std::nullopt};
    // On its day; a Monday inside the holidays starts on the first working day after them.
    EXPECT_EQ(startsOf(daily::dueOccurrences(monday, c, d("2027-1-25"), d("2027-2-1"), 1)),
              (std::vector<std::string>{"2027-2-1>2027-2-1..2027-2-3"}));
    EXPECT_EQ(startsOf(daily::dueOccurrences(monday, c, d("2027-2-1"), d("2027-2-12"), 1)),
              (std::vector<std::string>{}));
    // 2-8 moves onto 2-15, the start of the 2-15 occurrence: one task, under the earlier rule day,
    // and none the day after.
    for (const int limit : {1, 5})
        EXPECT_EQ(startsOf(daily::dueOccurrences(monday, c, d("2027-2-1"), d("2027-2-15"), limit)),
                  (std::vector<std::string>{"2027-2-8>2027-2-15..2027-2-17"}));
    EXPECT_EQ(startsOf(daily::dueOccurrences(monday, c, d("2027-2-8"), d("2027-2-16"), 1)),
              (std::vector<std::string>{}));
    // Missed for three weeks: the latest only by default, the last two with a limit of two.
    EXPECT_EQ(startsOf(daily::dueOccurrences(monday, c, d("2027-1-4"), d("2027-1-27"), 1)),
              (std::vector<std::string>{"2027-1-25>2027-1-25..2027-1-27"}));
    EXPECT_EQ(startsOf(daily::dueOccurrences(monday, c, d("2027-1-4"), d("2027-1-27"), 2)),
              (std::vector<std::string>{"2027-1-18>2027-1-18..2027-1-20", "2027-1-25>2027-1-25..2027-1-27"}));
    // Not before the first day, not after the last; the run on its day finds it again until published.
    monday.last = d("2027-1-11");
    EXPECT_EQ(startsOf(daily::dueOccurrences(monday, c, std::nullopt, d("2027-1-4"), 1)),
              (std::vector<std::string>{"2027-1-4>2027-1-4..2027-1-6"}));
    EXPECT_EQ(startsOf(daily::dueOccurrences(monday, c, d("2027-1-11"), d("2027-1-18"), 1)),
              (std::vector<std::string>{}));

    const daily::Recurrence monthDay{daily::Rule::monthDay, 0, 31, 1, d("2027-1-1"), std::nullopt};
    EXPECT_EQ(startsOf(daily::dueOccurrences(monthDay, c, d("2027-1-31"), d("2027-3-1"), 1)),
              (std::vector<std::string>{"2027-2-28>2027-3-1..2027-3-1"})); // the last day, a Sunday
    const daily::Recurrence thirdWorkingDay{
        daily::Rule::monthWorkingDay, 0, 3, 1, d("2027-1-1"), std::nullopt};
    EXPECT_EQ(startsOf(daily::dueOccurrences(thirdWorkingDay, c, d("2027-1-6"), d("2027-2-28"), 1)),
              (std::vector<std::string>{"2027-2-3>2027-2-3..2027-2-3"}));
    const daily::Recurrence everyFive{daily::Rule::everyWorkingDays, 0, 5, 2, d("2027-2-15"), std::nullopt};
    EXPECT_EQ(startsOf(daily::dueOccurrences(everyFive, c, d("2027-2-15"), d("2027-2-22"), 1)),
              (std::vector<std::string>{"2027-2-20>2027-2-20..2027-2-22"})); // the make-up Saturday
}

TEST(Ladder, EveryStepWhoseDayHasComeIsDueWithinTheLateDays) {
    const auto c = calendar2027();
    const std::vector<daily::LadderStep> ladder = {
        {1, -1, daily::Whom::recipient, 0}, {2, 1, daily::Whom::head, 0}, {3, 3, daily::Whom::supervisor, 2}};
    const auto keysOn = [&](const char* end, const char* today, const char* notBefore = "2027-1-1") {
        std::string keys;
        for (const auto& due : daily::dueSteps(ladder, c, d(end), d(today), d(notBefore)))
            keys += (keys.empty() ? "" : " ") + due.key;
        return keys;
    };
    // Ends on the holiday 2-8: reminded on the Friday before, the head on the first working day after.
    EXPECT_EQ(keysOn("2027-2-8", "2027-2-4"), "");
    EXPECT_EQ(keysOn("2027-2-8", "2027-2-5"), "1");
    EXPECT_EQ(keysOn("2027-2-8", "2027-2-15"), "1 2");
    EXPECT_EQ(keysOn("2027-2-8", "2027-2-17"), "1 2 3");
    EXPECT_EQ(keysOn("2027-2-8", "2027-2-18"), "1 2 3");
    EXPECT_EQ(keysOn("2027-2-8", "2027-2-19"), "1 2 3#1");
    EXPECT_EQ(keysOn("2027-2-8", "2027-2-22"), "1 2 3#2"); // the make-up Saturday counted
    // A run that missed a step's day by more than the late days sends nothing for it.
    EXPECT_EQ(keysOn("2027-2-8", "2027-2-16", "2027-2-16"), "");
    EXPECT_EQ(keysOn("2027-2-8", "2027-2-16", "2027-2-15"), "2");
    EXPECT_EQ(
        daily::dueSteps(daily::defaultLadder(1), c, d("2027-1-4"), d("2026-12-31"), d("2026-12-1")).size(),
        1u);
    EXPECT_EQ(store::dayText(*daily::earliestEnd({ladder[0], ladder[1]}, c, d("2027-2-15"))), "2027-2-4");
    EXPECT_EQ(daily::earliestEnd(ladder, c, d("2027-2-15")), std::nullopt); // step 3 repeats
}

} // namespace
