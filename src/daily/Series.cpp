#include "daily/Series.h"

#include "base/HostSql.h"
#include "base/State.h"
#include "operations/Publication.h"
#include "store/Store.h"

namespace daily {

namespace {

struct Due {
    Series series;
    std::optional<store::Day> lastPublished; // the rule day of its latest occurrence
};

// The active series that can have an occurrence today, with their latest occurrence, in one query.
std::optional<std::vector<Due>> activeSeries(store::Day today) {
    const auto sql = module::statement(
        std::string("SELECT ") + seriesColumns +
            ", (SELECT DATE_FORMAT(MAX(o.day), '%Y-%c-%e') FROM zg_rw_series_occurrences o WHERE o.series_id "
            "= "
            "s.id) FROM zg_rw_series s WHERE s.active = 1 AND s.first_day <= ? AND (s.last_day IS NULL OR "
            "s.last_day >= ? - INTERVAL 2 MONTH) ORDER BY s.id",
        {store::Text{store::dayText(today)}, store::Text{store::dayText(today)}});
    if (!sql) return std::nullopt;
    auto rows = module::queryRows(*sql);
    if (!rows) return std::nullopt;
    std::vector<Due> out;
    for (bool more = rows.first(); more; more = rows.next())
        if (auto series = seriesFrom(rows))
            out.push_back({std::move(*series), store::parseDay(rows.field(14u).value_or(""))});
    return out;
}

enum class Result { published, alreadyPublished, failed };

Result publish(const Series& series, const Occurrence& occurrence) {
    const auto& s = module::state();
    operations::NewTask task;
    task.生效日期 = store::dayText(occurrence.start);
    task.终止日期 = store::dayText(occurrence.end);
    task.任务标题 = series.title;
    task.任务内容 = series.content;
    task.接收部门列表 = series.departments;
    task.接收职工列表 = series.employees;
    task.部门类别编号 = store::splitIdList(series.departments);
    task.职工员工编号 = store::splitIdList(series.employees);
    // The occurrence's key: a job that published it already, or publishes it at this moment, holds
    // the row; this publication then rolls back whole.
    const auto recordOccurrence = [&](suite::Attempt& a, long long taskId) {
        const auto sql =
            a.statement("INSERT INTO zg_rw_series_occurrences (series_id, day, task_id, published_at) "
                        "VALUES (?, ?, ?, NOW()) ON DUPLICATE KEY UPDATE task_id = task_id",
                        {series.id, store::Text{store::dayText(occurrence.ruleDay)}, taskId});
        if (!sql) return suite::Step::failed;
        if (!a.execute(*sql)) return a.failed("00002", "zg_rw_series_occurrences", *sql);
        if (a.affectedRows() == 0) return suite::Step::conflict;
        a.log("00001", "zg_rw_series_occurrences", *sql);
        return suite::Step::done;
    };
    const auto outcome =
        operations::publishTask({s.数据库句柄, series.issuer, s.当前菜单编号}, task, recordOccurrence);
    if (outcome.outcome == suite::Outcome::stored) return Result::published;
    return outcome.outcome == suite::Outcome::conflict ? Result::alreadyPublished : Result::failed;
}

} // namespace

const char* const seriesColumns =
    "s.id, s.issuer, s.departments, s.employees, s.title, s.content, s.rule, s.weekdays, s.n, s.run_days, "
    "DATE_FORMAT(s.first_day, '%Y-%c-%e'), DATE_FORMAT(s.last_day, '%Y-%c-%e'), s.catch_up, s.active";

std::optional<Series> seriesFrom(const store::ResultSet& rows) {
    auto text = [&](unsigned i) { return rows.field(i).value_or(""); };
    const auto rule = ruleNamed(text(6));
    const auto first = store::parseDay(text(10));
    if (!rule || !first) return std::nullopt;
    auto number = [&](unsigned i) { return store::integerOf(text(i)).value_or(0); };
    Series s{number(0), text(1), text(2), text(3), text(4), text(5), {}, int(number(12)), text(13) == "1"};
    s.recurrence = {*rule,  unsigned(number(7)),      int(number(8)), int(number(9)),
                    *first, store::parseDay(text(11))};
    return s;
}

OccurrencesPublished publishOccurrences(const store::WorkingCalendar& calendar, store::Day today) {
    module::breadcrumb("007_2001_010");
    OccurrencesPublished done;
    const auto series = activeSeries(today);
    if (!series) {
        done.failure = "the recurring tasks could not be read";
        return done;
    }
    for (const Due& due : *series)
        for (const Occurrence& o :
             dueOccurrences(due.series.recurrence, calendar, due.lastPublished, today, due.series.catchUp)) {
            switch (publish(due.series, o)) {
            case Result::published:
                ++done.published;
                if (o.start < today) ++done.late;
                break;
            case Result::alreadyPublished:
                ++done.skipped["occurrences published by another run"];
                break;
            case Result::failed:
                done.failure = "the occurrence of " + store::dayText(o.ruleDay) + " of recurring task " +
                               std::to_string(due.series.id) + " was not published";
                return done;
            }
        }
    return done;
}

} // namespace daily
