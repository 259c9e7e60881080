#include "ListFilling.h"

#include "Sql.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

namespace standin {

namespace {
std::intptr_t keyValue(const std::optional<std::string>& text) {
    std::intptr_t value = 0;
    if (text) std::from_chars(text->data(), text->data() + text->size(), value);
    return value;
}
} // namespace

FilledList fillList(store::Connection c, forms::ListView& list, const DisplayScheme& scheme,
                    const std::string& statement, bool show, int page) {
    list.removeAllRows();
    list.removeAllColumns();
    for (const auto& column : scheme.columns)
        list.addColumn(column.title, column.width);
    if (!show || !c) return {};

    const auto total = countRecords(c, statement);
    if (!total || *total <= 0) return {0, total};
    const long long size = std::max(1, scheme.pageSize);
    const long long pages = (*total + size - 1) / size;
    const long long shown = std::clamp<long long>(page, 1, pages);
    // The key gives the pages a fixed order, so that paging neither repeats nor skips a record. A
    // page nearer the end is read from the end, in the opposite order, so that the server skips the
    // fewer records; its rows are then shown the other way round.
    const long long offset = (shown - 1) * size, rows = std::min(size, *total - offset);
    const bool fromEnd = !scheme.keyField.empty() && *total - offset - rows < offset;
    std::string sql = "SELECT * FROM (" + statement + ") AS t";
    if (!scheme.keyField.empty())
        sql += " ORDER BY t." + quotedName(scheme.keyField) + (scheme.newestFirst != fromEnd ? " DESC" : "");
    sql += " LIMIT " + std::to_string(rows) + " OFFSET " +
           std::to_string(fromEnd ? *total - offset - rows : offset);
    store::ResultSet r(c, storedResult(c, sql));
    if (!r) return {0, total};
    std::vector<std::pair<std::vector<std::string>, std::intptr_t>> shownRows;
    for (bool more = r.first(); more; more = r.next()) {
        std::vector<std::string> cells;
        for (const auto& column : scheme.columns)
            cells.push_back(r.field(column.field).value_or(""));
        shownRows.emplace_back(std::move(cells), keyValue(r.field(scheme.keyField)));
    }
    if (fromEnd) std::reverse(shownRows.begin(), shownRows.end());
    for (const auto& [cells, key] : shownRows)
        list.setItemValue(list.addRow(cells), key);
    return {int(std::min<long long>(pages, INT32_MAX)), total};
}

} // namespace standin
