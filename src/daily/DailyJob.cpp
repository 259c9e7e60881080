/*
 * Runs the daily job on the module's connection and keeps a report of it. runDailyJob reads the
 * server's date, the calendar and the open assignments, publishes the due occurrences of recurring
 * tasks and then sends the digests. It stops early when one of the three reads gives nothing,
 * while a failure to publish or send is added after the usual lines. recordRun stores a finished
 * report as a row of the runs table.
 */
#include "daily/DailyJob.h"

#include "base/HostSql.h"
#include "base/State.h"
#include "daily/CalendarStore.h"
#include "daily/Notices.h"
#include "daily/Series.h"
#include "suite/Suite.h"
#include "suite/Transaction.h"

namespace daily {

namespace {

// The counts {"a": 2, "b": 1} become "2 a, 1 b", in the order of the map's keys.
std::string counts(const std::map<std::string, int>& byReason) {
    std::string text;
    for (const auto& [reason, n] : byReason)
        text += (text.empty() ? "" : ", ") + std::to_string(n) + " " + reason;
    return text.empty() ? "nothing" : text;
}

// The report is taken by value and extended, so the lines gathered so far stay ahead of the
// failure line.
RunReport failedWith(RunReport report, const std::string& why) {
    report.succeeded = false;
    report.lines.push_back("failed: " + why);
    return report;
}

} // namespace

RunReport runDailyJob() {
    module::breadcrumb("007_2001_010");
    const auto& s = module::state();
    RunReport report;
    const auto today =
        store::parseDay(suite::services().单项查询(s.数据库句柄, "SELECT CURDATE() AS d", "d"));
    if (!today) return failedWith(report, "the server's date could not be read");
    const int year = store::yearOf(*today);
    // The neighbouring years are loaded too, so that days on either side of New Year are covered:
    // a run in 2025 loads 2024 to 2026.
    const auto calendar = loadCalendar(year - 1, year + 1);
    if (!calendar) return failedWith(report, "the calendar could not be read");
    report.lines.push_back(
        "day: " + store::dayText(*today) +
        (calendar->hasYear(year) ? " (working days of the calendar)" : " (no calendar: every day counts)"));
    // The notices are gathered first, before the day's occurrences exist: a new occurrence is
    // reminded of from the next run on, like any task published today.
    const auto notices = gatherNotices(*calendar, *today);
    if (!notices) return failedWith(report, "the open assignments could not be read");
    const OccurrencesPublished occurrences = publishOccurrences(*calendar, *today);
    // When publishing failed, no digest is sent, and the empty Sent supplies the counts for the
    // lines below.
    const Sent sent = occurrences.failure ? Sent{} : sendDigests(*notices);
    std::map<std::string, int> skipped = notices->skipped;
    skipped.insert(occurrences.skipped.begin(), occurrences.skipped.end());
    // Entered only above zero, because counts() would otherwise print the reason with a 0.
    if (sent.alreadyToday > 0) skipped["people had today's notice already"] = sent.alreadyToday;
    report.lines.push_back("reminded: " + std::to_string(sent.reminded) + " assignments");
    report.lines.push_back("published: " + std::to_string(occurrences.published) +
                           " occurrences of recurring tasks (" + std::to_string(occurrences.late) +
                           " of earlier days)");
    report.lines.push_back("escalated: " + std::to_string(sent.escalated) + " assignments (" +
                           counts(sent.escalatedTo) + ")");
    report.lines.push_back("notified: " + std::to_string(sent.people) + " people, one notice each");
    report.lines.push_back("skipped: " + counts(skipped));
    // Checked only after the lines are complete, so a failed run still reports what was published
    // or sent before it failed.
    if (occurrences.failure) return failedWith(report, *occurrences.failure);
    if (sent.failure) return failedWith(report, *sent.failure);
    report.succeeded = true;
    return report;
}

void recordRun(const std::string& key, const char* command, const RunReport& report) {
    // A run without a key leaves no row.
    if (key.empty()) return;
    const auto& s = module::state();
    std::string text;
    for (const auto& line : report.lines)
        text += line + "\n";
    suite::Transaction({s.数据库句柄, s.当前职工编号, "zg_rw_runs"}).run([&](suite::Attempt& a) {
        const auto sql = a.statement(
            "INSERT INTO zg_rw_runs (run_key, command, day, finished_at, succeeded, report) "
            "VALUES (?, ?, CURDATE(), NOW(), ?, ?)",
            {store::Text{key}, store::Text{command}, (long long)report.succeeded, store::Text{text}});
        return sql && a.execute(*sql) ? suite::Step::done : suite::Step::failed;
    });
}

} // namespace daily
