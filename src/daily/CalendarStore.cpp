/*
 * Reads the working calendar from two tables and replaces whole years of it from a calendar file.
 * Loading takes the known years from one table and the marked days from the other, so a year can
 * be known without having a marked day. Importing parses the file first, then compares, deletes,
 * inserts and marks the years inside one transaction; the counts in its report come from the
 * comparison, which has to precede the delete.
 */
#include "daily/CalendarStore.h"

#include "base/HostSql.h"
#include "base/State.h"
#include "store/CalendarFile.h"
#include "suite/Transaction.h"

#include <map>
#include <vector>

namespace daily {

namespace {

constexpr const char* calendarTable = "zg_rw_calendar";
constexpr const char* yearsTable = "zg_rw_calendar_years";

const char* storedKind(store::DayKind kind) {
    return kind == store::DayKind::holiday ? "holiday" : "workday";
}

struct StoredDay {
    std::string kind, name;
};

// The stored days of the years, by day text; nothing when they cannot be read.
std::optional<std::map<std::string, StoredDay>> storedDays(int from, int to) {
    // The keys must be spelled as store::dayText spells a day, because importCalendar compares
    // them with its own; %c and %e write no leading zeros, as in 2007-1-5. The range runs from 1
    // January of the first year to 31 December of the last.
    const auto sql =
        module::statement("SELECT DATE_FORMAT(day, '%Y-%c-%e'), kind, name FROM zg_rw_calendar "
                          "WHERE day BETWEEN MAKEDATE(?, 1) AND MAKEDATE(?, 1) + INTERVAL 1 YEAR "
                          "- INTERVAL 1 DAY",
                          {(long long)from, (long long)to});
    if (!sql) return std::nullopt;
    auto rows = module::queryRows(*sql);
    if (!rows) return std::nullopt;
    std::map<std::string, StoredDay> days;
    for (bool more = rows.first(); more; more = rows.next())
        days[rows.field(0u).value_or("")] = {rows.field(1u).value_or(""), rows.field(2u).value_or("")};
    return days;
}

} // namespace

// A failed read of either table gives nothing rather than a partial calendar, so the caller can
// tell a failure from a year that was not imported, which merely lacks its entry in the result.
std::optional<store::WorkingCalendar> loadCalendar(int from, int to) {
    const auto sql = module::statement("SELECT year FROM zg_rw_calendar_years WHERE year BETWEEN ? AND ?",
                                       {(long long)from, (long long)to});
    if (!sql) return std::nullopt;
    auto years = module::queryRows(*sql);
    if (!years) return std::nullopt;
    store::WorkingCalendar calendar;
    for (bool more = years.first(); more; more = years.next())
        calendar.loadYear(std::stoi(years.field(0u).value_or("0")));
    const auto days = storedDays(from, to);
    if (!days) return std::nullopt;
    // Text that is no day is skipped, and a stored kind other than "workday" counts as a holiday.
    for (const auto& [text, stored] : *days)
        if (const auto day = store::parseDay(text))
            calendar.mark(*day, stored.kind == "workday" ? store::DayKind::workday : store::DayKind::holiday);
    return calendar;
}

ImportResult importCalendar(std::string_view fileUtf8) {
    module::breadcrumb("007_2001_011");
    const auto parsed = store::parseCalendarFile(fileUtf8);
    if (const auto* refused = std::get_if<std::string>(&parsed))
        return {false, "calendar: nothing loaded: " + *refused};
    const auto& file = std::get<store::CalendarFile>(parsed);
    // The years must not be empty below, where the first and the last of them are taken.
    if (file.years.empty()) return {false, "calendar: nothing loaded: the file holds no day"};
    const auto& s = module::state();
    const int from = *file.years.begin(), to = *file.years.rbegin();
    int added = 0, changed = 0, removed = 0;
    const auto body = [&](suite::Attempt& a) {
        // The counts start from zero whenever body is called, so a further attempt would not add
        // to an earlier one's. If 1 and 2 January are stored as holidays and the file holds 1
        // January as a workday and 3 January, the result is 1 added, 1 changed and 1 removed.
        added = changed = removed = 0;
        const auto before = storedDays(from, to);
        if (!before) return suite::Step::failed;
        std::map<std::string, const store::CalendarEntry*> incoming;
        for (const auto& e : file.entries)
            incoming[store::dayText(e.day)] = &e;
        for (const auto& [day, stored] : *before)
            if (!file.years.contains(std::stoi(day)))
                continue;
            else if (const auto found = incoming.find(day); found == incoming.end())
                ++removed;
            else if (stored.kind != storedKind(found->second->kind) || stored.name != found->second->name)
                ++changed;
        for (const auto& [day, entry] : incoming)
            if (!before->contains(day)) ++added;
        std::vector<std::string> years;
        for (const int year : file.years)
            years.push_back(std::to_string(year));
        const auto clear =
            a.statement("DELETE FROM zg_rw_calendar WHERE YEAR(day) IN (?)", {store::TextList{years}});
        if (!clear || !a.execute(*clear)) return suite::Step::failed;
        std::string insert = "INSERT INTO zg_rw_calendar (day, kind, name) VALUES ";
        for (const auto& e : file.entries) {
            const auto row = a.statement("(?, ?, ?)", {store::Text{store::dayText(e.day)},
                                                       store::Text{storedKind(e.kind)}, store::Text{e.name}});
            if (!row) return suite::Step::failed;
            // All days go into one INSERT; comparing addresses finds the first entry, which gets
            // no comma before it.
            insert += (&e == &file.entries.front() ? "" : ", ") + *row;
        }
        if (!a.execute(insert)) return a.failed("00002", calendarTable, insert);
        a.log("00001", calendarTable, insert);
        // loadCalendar knows a year by this row. Importing the year again only renews the time in
        // it.
        for (const auto& year : years) {
            const auto mark = a.statement("INSERT INTO zg_rw_calendar_years (year, imported_at) VALUES "
                                          "(?, NOW()) ON DUPLICATE KEY UPDATE imported_at = NOW()",
                                          {store::Text{year}});
            if (!mark || !a.execute(*mark)) return suite::Step::failed;
        }
        return suite::Step::done;
    };
    if (suite::Transaction({s.数据库句柄, s.当前职工编号, std::string(calendarTable) + "," + yearsTable})
            .run(body) != suite::Outcome::stored)
        return {false, "calendar: nothing loaded: the database did not store it"};
    std::string yearsText;
    for (const int year : file.years)
        yearsText += (yearsText.empty() ? "" : ", ") + std::to_string(year);
    return {true, "calendar: " + yearsText + ": " + std::to_string(file.entries.size()) + " days (" +
                      std::to_string(added) + " added, " + std::to_string(changed) + " changed, " +
                      std::to_string(removed) + " removed)"};
}

} // namespace daily
