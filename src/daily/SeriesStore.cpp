#include "daily/SeriesStore.h"

#include "base/HostSql.h"
#include "operations/Operation.h"
#include "store/Store.h"

#include <array>

namespace daily {

namespace {

constexpr const char* seriesTable = "zg_rw_series";
} // namespace

std::optional<std::vector<Series>> seriesOf(const std::string& issuer) {
    const auto sql = module::statement(std::string("SELECT ") + seriesColumns +
                                           " FROM zg_rw_series s WHERE s.issuer = ? ORDER BY s.id",
                                       {store::Text{issuer}});
    if (!sql) return std::nullopt;
    auto rows = module::queryRows(*sql);
    if (!rows) return std::nullopt;
    std::vector<Series> out;
    for (bool more = rows.first(); more; more = rows.next())
        if (auto series = seriesFrom(rows)) out.push_back(std::move(*series));
    return out;
}

std::optional<std::vector<PublishedOccurrence>> occurrencesOf(long long seriesId) {
    const auto sql = module::statement(
        "SELECT DATE_FORMAT(o.day, '%Y-%c-%e'), IFNULL(n.生效日期, ''), IFNULL(n.终止日期, ''), IFNULL(n.id, "
        "0) "
        "FROM zg_rw_series_occurrences o LEFT JOIN zg_rwnr n ON n.id = o.task_id WHERE o.series_id = ? "
        "ORDER BY o.day DESC",
        {seriesId});
    if (!sql) return std::nullopt;
    auto rows = module::queryRows(*sql);
    if (!rows) return std::nullopt;
    std::vector<PublishedOccurrence> out;
    for (bool more = rows.first(); more; more = rows.next())
        out.push_back({rows.field(0u).value_or(""), rows.field(1u).value_or(""), rows.field(2u).value_or(""),
                       store::integerField(rows.field(3u)).value_or(0)});
    return out;
}

SavedSeries saveSeries(const suite::Actor& actor, const Series& series) {
    operations::breadcrumb(actor, "007_1008_001");
    const Recurrence& r = series.recurrence;
    const std::string last = r.last ? store::dayText(*r.last) : std::string();
    SavedSeries saved;
    saved.outcome =
        suite::Transaction(operations::siteOf(actor, seriesTable))
            .run<long long>(saved.id, [&](suite::Attempt& a, long long& id) {
                // The values of both forms, in the columns' order.
                const auto values = a.statement(
                    "departments = ?, employees = ?, title = ?, content = ?, rule = ?, weekdays = ?, n = ?, "
                    "run_days = ?, first_day = ?, last_day = NULLIF(?, ''), catch_up = ?, active = ?",
                    {store::Text{series.departments}, store::Text{series.employees},
                     store::Text{series.title}, store::Text{series.content}, store::Text{ruleName(r.rule)},
                     (long long)r.weekdays, (long long)r.n, (long long)r.runDays,
                     store::Text{store::dayText(r.first)}, store::Text{last}, (long long)series.catchUp,
                     (long long)series.active});
                const auto key = series.id == 0 ? a.statement(", issuer = ?", {store::Text{actor.employee}})
                                                : a.statement(" WHERE id = ? AND issuer = ?",
                                                              {series.id, store::Text{actor.employee}});
                if (!values || !key) return suite::Step::failed;
                const std::string sql = series.id == 0 ? "INSERT INTO zg_rw_series SET " + *values + *key
                                                       : "UPDATE zg_rw_series SET " + *values + *key;
                const char* code = series.id == 0 ? "00001" : "00003";
                if (!a.execute(sql)) return a.failed(series.id == 0 ? "00002" : "00004", seriesTable, sql);
                // An unchanged row counts as found: the series is the actor's and exists.
                if (series.id != 0 && a.affectedRows() == 0) {
                    const auto mine = a.statement("SELECT id FROM zg_rw_series WHERE id = ? AND issuer = ?",
                                                  {series.id, store::Text{actor.employee}});
                    if (!mine || a.value(*mine, "id").empty()) return suite::Step::conflict;
                }
                id = series.id == 0 ? operations::insertedId(a) : series.id;
                a.log(code, seriesTable, sql);
                return id > 0 ? suite::Step::done : suite::Step::failed;
            });
    return saved;
}

suite::Outcome setSeriesActive(const suite::Actor& actor, long long seriesId, bool active) {
    operations::breadcrumb(actor, "007_1008_002");
    return suite::Transaction(operations::siteOf(actor, seriesTable)).run([&](suite::Attempt& a) {
        const auto sql =
            a.statement("UPDATE zg_rw_series SET active = ? WHERE id = ? AND issuer = ? AND active <> ?",
                        {(long long)active, seriesId, store::Text{actor.employee}, (long long)active});
        if (!sql) return suite::Step::failed;
        if (!a.execute(*sql)) return a.failed("00004", seriesTable, *sql);
        if (a.affectedRows() == 0) return suite::Step::conflict;
        a.log("00003", seriesTable, *sql);
        return suite::Step::done;
    });
}

std::string ruleText(const Recurrence& r) {
    static constexpr std::array<const char*, 7> days = {"一", "二", "三", "四", "五", "六", "日"};
    switch (r.rule) {
    case Rule::weekly: {
        std::string text;
        for (unsigned d = 0; d < days.size(); ++d)
            if ((r.weekdays >> d) & 1u) text += (text.empty() ? "" : "、") + std::string(days[d]);
        return "每周" + text;
    }
    case Rule::monthDay:
        return "每月 " + std::to_string(r.n) + " 日";
    case Rule::monthWorkingDay:
        return "每月第 " + std::to_string(r.n) + " 个工作日";
    case Rule::everyWorkingDays:
        return "每 " + std::to_string(r.n) + " 个工作日";
    }
    return {};
}

} // namespace daily
