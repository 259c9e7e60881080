#include "bench/DailyRuns.h"

#include "base/State.h"
#include "daily/DailyJob.h"

#include <stdexcept>

namespace bench {

namespace {

// An ordinary Wednesday inside the generated years, after the Dragon Boat holiday (Monday) of the
// calendar below; the job ran the day before.
constexpr const char* benchDay = "2024-6-12";
constexpr const char* dayBefore = "2024-6-11";

// Made once per database and kept: the journal of every assignment's publication, the calendar of
// 2024, and 10,000 recurring tasks of the issuer to three employees each, 40 % weekly on one
// weekday, 30 % on a day of the month, 20 % on a working day of the month, 10 % every 5 to 14
// working days, each published up to the day before.
void prepare(Database& admin, const Company& company) {
    if (admin.number("SELECT COUNT(*) FROM (SELECT 1 FROM zg_rwsp_journal LIMIT 1) j") == 0)
        admin.exec(
            "INSERT INTO zg_rwsp_journal (assignment_id, task_id, employee, state_before, state_after, "
            "changed_at, actor, cause) SELECT 编号, CAST(任务编号 AS UNSIGNED), 职工编号, '', '未阅读', "
            "'2024-1-1', '', 'published' FROM zg_rwsp");
    admin.exec("INSERT IGNORE INTO zg_rw_calendar_years (year, imported_at) VALUES (2024, NOW())");
    admin.exec(
        "INSERT IGNORE INTO zg_rw_calendar (day, kind, name) VALUES ('2024-4-28', 'workday', '劳动节调休'), "
        "('2024-5-1', 'holiday', '劳动节'), ('2024-5-2', 'holiday', '劳动节'), ('2024-5-3', 'holiday', "
        "'劳动节'), ('2024-5-11', 'workday', '劳动节调休'), ('2024-6-10', 'holiday', '端午节')");
    if (admin.number("SELECT COUNT(*) FROM zg_rw_series") >= 10000) return;
    admin.exec("DELETE FROM zg_rw_series");
    admin.exec("DELETE FROM zg_rw_series_occurrences");
    admin.exec("INSERT INTO zg_rw_series (id, issuer, departments, employees, title, content, rule, "
               "weekdays, n, run_days, "
               "first_day, catch_up) SELECT seq, ?, '', CONCAT(',', LPAD(11 + seq MOD 200, 6, '0'), ',', "
               "LPAD(211 + seq "
               "MOD 200, 6, '0'), ',', LPAD(411 + seq MOD 80, 6, '0'), ','), CONCAT('周期任务', seq), "
               "'请按时提交。', "
               "ELT(1 + (seq MOD 10 >= 4) + (seq MOD 10 >= 7) + (seq MOD 10 >= 9), 'weekly', 'monthday', "
               "'monthworkday', "
               "'everyn'), 1 << (seq MOD 5), IF(seq MOD 10 >= 9, 5 + seq MOD 10, IF(seq MOD 10 >= 7, 1 + seq "
               "MOD 20, 1 + "
               "seq MOD 28)), 3 + seq MOD 5, '2024-1-1', 1 FROM seq_1_to_10000",
               {store::Text{company.issuer}});
    admin.exec("INSERT INTO zg_rw_series_occurrences (series_id, day, task_id, published_at) SELECT id, "
               "?, 0, ? FROM zg_rw_series",
               {store::Text{dayBefore}, store::Text{dayBefore}});
}

struct Marks {
    long long task, assignment, journal, notification, log;
};

Marks marks(Database& admin) {
    return {admin.number("SELECT IFNULL(MAX(id), 0) FROM zg_rwnr"),
            admin.number("SELECT IFNULL(MAX(编号), 0) FROM zg_rwsp"),
            admin.number("SELECT IFNULL(MAX(id), 0) FROM zg_rwsp_journal"),
            admin.number("SELECT IFNULL(MAX(id), 0) FROM suite_notifications"),
            admin.number("SELECT IFNULL(MAX(id), 0) FROM suite_operation_log")};
}

// Takes back what a run wrote, so that the next one finds the same work.
void undo(Database& admin, const Marks& m) {
    admin.exec("DELETE FROM zg_rw_series_occurrences WHERE day > ?", {store::Text{dayBefore}});
    admin.exec("DELETE FROM zg_rw_digests WHERE day = ?", {store::Text{benchDay}});
    admin.exec("DELETE FROM zg_rwsp_journal WHERE id > ?", {m.journal});
    admin.exec("DELETE FROM zg_rwsp WHERE 编号 > ?", {m.assignment});
    admin.exec("DELETE FROM zg_rwnr WHERE id > ?", {m.task});
    admin.exec("DELETE FROM suite_notifications WHERE id > ?", {m.notification});
    admin.exec("DELETE FROM suite_operation_log WHERE id > ?", {m.log});
}

// The open assignments of the tasks whose end date lies where the default ladder can have a step
// due on the day: what the job must look at.
long long touched(Database& admin) {
    return admin.number(
        "SELECT COUNT(*) FROM zg_rwnr n JOIN zg_rwsp s ON s.任务编号 = CAST(n.id AS CHAR) WHERE "
        "n.终止日期 <> '' AND STR_TO_DATE(n.终止日期, '%Y-%c-%e') BETWEEN ? - INTERVAL 9 DAY AND "
        "? + INTERVAL 1 DAY AND s.任务状态 NOT IN ('已完成', '已拒绝', '被终止')",
        {store::Text{benchDay}, store::Text{benchDay}});
}

} // namespace

void measureDailyJob(Session& s, const Company& company, std::ostream& summary) {
    Database& admin = s.admin();
    prepare(admin, company);
    auto& state = module::state();
    state.数据库句柄 = s.host().handle();
    state.当前职工编号 = company.issuer;
    state.当前菜单编号 = "0701";
    // The job ran the working day before, as every day: the steps due until then are in the journal.
    if (admin.number("SELECT COUNT(*) FROM zg_rw_digests WHERE day = ?", {store::Text{dayBefore}}) == 0) {
        s.host().exec("SET timestamp = UNIX_TIMESTAMP(CONCAT(?, ' 07:30:00'))", {store::Text{dayBefore}});
        if (!daily::runDailyJob().succeeded)
            throw std::runtime_error("the daily job of the day before failed");
    }
    s.host().exec("SET timestamp = UNIX_TIMESTAMP(CONCAT(?, ' 07:30:00'))", {store::Text{benchDay}});
    Measurement& first = s.add("daily job");
    Measurement& again = s.add("daily job, run again");
    const Marks before = marks(admin);
    for (int run = 0; run <= s.repeat(); ++run) {
        double started = nowMs();
        const daily::RunReport report = daily::runDailyJob();
        const double firstMs = nowMs() - started;
        started = nowMs();
        const daily::RunReport second = daily::runDailyJob();
        const double againMs = nowMs() - started;
        if (!report.succeeded || !second.succeeded)
            throw std::runtime_error("the daily job failed: " + report.lines.back() + " / " +
                                     second.lines.back());
        if (run == 0) {
            summary << "daily job on " << benchDay << ", " << touched(admin)
                    << " open assignments of tasks ending in its window:\n";
            for (const auto& line : report.lines)
                summary << "  " << line << "\n";
            summary << "run again:\n";
            for (const auto& line : second.lines)
                summary << "  " << line << "\n";
        }
        undo(admin, before);
        if (run == 0) continue; // the first pair warms the caches
        first.moduleMs.push_back(firstMs);
        again.moduleMs.push_back(againMs);
    }
    s.host().exec("SET timestamp = DEFAULT");
}

} // namespace bench
