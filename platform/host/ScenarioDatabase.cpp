#include "ScenarioDatabase.h"

#include "store/Db.h"

#include <mysql.h>
#include <stdexcept>

namespace host {

namespace {
void execute(st_mysql* conn, const std::string& sql) {
    if (mysql_real_query(conn, sql.data(), sql.size()) != 0) throw std::runtime_error(mysql_error(conn));
}
} // namespace

ScenarioDatabase::ScenarioDatabase(const std::string& defaultsFile, const std::string& database)
    : conn_(defaultsFile, database, "utf8mb4") {}

std::string ScenarioDatabase::run(const std::string& sql) {
    execute(conn_.get(), sql);
    MYSQL_RES* result = mysql_store_result(conn_.get());
    if (!result) {
        if (mysql_field_count(conn_.get()) != 0) throw std::runtime_error(mysql_error(conn_.get()));
        return {};
    }
    std::string rows;
    const unsigned fields = mysql_num_fields(result);
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        const unsigned long* lengths = mysql_fetch_lengths(result);
        if (!rows.empty()) rows += '\n';
        for (unsigned i = 0; i < fields; ++i) {
            if (i > 0) rows += '|';
            rows += row[i] ? std::string(row[i], lengths[i]) : std::string("NULL");
        }
    }
    mysql_free_result(result);
    return rows;
}

void fixServerTime(st_mysql* conn, const forms::Date& d) {
    execute(conn, "SET timestamp = UNIX_TIMESTAMP('" + std::to_string(d.year) + "-" +
                      std::to_string(d.month) + "-" + std::to_string(d.day) + " 09:00:00')");
}

std::optional<RunReport> runReport(st_mysql* conn, const std::string& key) {
    const auto sql =
        store::bind(conn, "SELECT succeeded, report FROM zg_rw_runs WHERE run_key = ?", {store::Text{key}});
    if (!sql) return std::nullopt;
    auto rows = store::query(conn, *sql);
    if (!rows || !rows.first()) return std::nullopt;
    return RunReport{rows.field(0u).value_or("0") == "1", rows.field(1u).value_or("")};
}

} // namespace host
