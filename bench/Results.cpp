#include "bench/Results.h"

#include "store/Db.h"
#include "store/Text.h"

#include <algorithm>
#include <cstdio>
#include <mysql.h>
#include <set>

namespace bench {

namespace {

std::string formatted(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string padded(const std::string& text, std::size_t width, bool right) {
    if (text.size() >= width) return text;
    const std::string fill(width - text.size(), ' ');
    return right ? fill + text : text + fill;
}

// The statement in UTF-8, cut after about `limit` bytes at a character boundary.
std::string shown(const std::string& gbk, std::size_t limit) {
    std::string text = text::gbkToUtf8(gbk).value_or("<not GBK>");
    if (text.size() <= limit) return text;
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + " … (" + std::to_string(text.size()) + " bytes)";
}

bool explainable(const std::string& sql) {
    for (const char* verb : {"SELECT ", "UPDATE ", "DELETE "})
        if (sql.starts_with(verb)) return true;
    return false;
}

struct PlanRow {
    std::string table, type, key, rows, extra;
};

std::vector<PlanRow> plan(Database& admin, const std::string& sql) {
    const std::string explain = "EXPLAIN " + sql;
    std::vector<PlanRow> rows;
    if (mysql_real_query(admin.get(), explain.data(), explain.size()) != 0) {
        rows.push_back({"?", "error", "", "", mysql_error(admin.get())});
        return rows;
    }
    store::ResultSet r(admin.get(), mysql_store_result(admin.get()));
    for (bool more = r.first(); more; more = r.next())
        rows.push_back({r.field("table").value_or(""), r.field("type").value_or(""),
                        r.field("key").value_or(""), r.field("rows").value_or(""),
                        r.field("Extra").value_or("")});
    return rows;
}

// A lookup in information_schema by schema and table name opens no table and reads no rows.
bool readsTableInFull(const PlanRow& row) {
    return (row.type == "ALL" || row.type == "index") && !row.table.empty() && !row.table.starts_with("<") &&
           row.extra.find("Scanned 0 databases") == std::string::npos;
}

} // namespace

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void printTable(std::ostream& out, const std::deque<Measurement>& measurements) {
    std::size_t width = 9;
    for (const auto& m : measurements)
        width = std::max(width, m.operation.size());
    out << padded("operation", width, false)
        << "   module ms    floor ms   ratio   statements   service calls\n";
    for (const auto& m : measurements) {
        const double module = median(m.moduleMs);
        out << padded(m.operation, width, false) << padded(formatted("%.2f", module), 12, true);
        if (m.rowsPerSecond > 0) {
            out << padded("-", 12, true) << padded("-", 8, true) << padded("-", 13, true)
                << padded("-", 16, true) << "   " << formatted("%.0f", m.rowsPerSecond) << " rows/s\n";
            continue;
        }
        const double floor = median(m.floorMs);
        out << padded(formatted("%.2f", floor), 12, true)
            << padded(floor > 0 ? formatted("%.2f", module / floor) : "-", 8, true)
            << padded(std::to_string(m.statements.size()), 13, true)
            << padded(std::to_string(m.serviceCalls), 16, true) << "\n";
    }
}

void writeMedians(std::ostream& out, double scale, const std::deque<Measurement>& measurements) {
    for (const auto& m : measurements) {
        if (m.rowsPerSecond > 0) continue;
        out << scale << '\t' << m.operation << '\t' << formatted("%.2f", median(m.moduleMs)) << '\t'
            << formatted("%.2f", median(m.floorMs)) << '\n';
    }
}

void printIndexCheck(std::ostream& out, Database& admin, const std::deque<Measurement>& measurements,
                     bool everyPlan) {
    out << "\nStatements that read a table in full (EXPLAIN type ALL or index):\n";
    std::set<std::string> seen;
    int found = 0;
    for (const auto& m : measurements) {
        for (const auto& sql : m.statements) {
            if (!explainable(sql) || !seen.insert(sql).second) continue;
            const auto rows = plan(admin, sql);
            const bool full = std::any_of(rows.begin(), rows.end(), readsTableInFull);
            if (!full && !everyPlan) continue;
            found += full;
            out << "- " << m.operation << ": " << shown(sql, 220) << "\n";
            for (const auto& row : rows)
                out << "    " << (readsTableInFull(row) ? "FULL " : "     ") << row.table
                    << " type=" << row.type << " key=" << (row.key.empty() ? "-" : row.key)
                    << " rows=" << row.rows << (row.extra.empty() ? "" : " (" + row.extra + ")") << "\n";
        }
    }
    if (found == 0) out << "  none\n";
}

} // namespace bench
