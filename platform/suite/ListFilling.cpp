#include "ListFilling.h"

#include "Sql.h"
#ifdef _WIN32
#include "NativeList.h"
#endif

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

namespace standin {

namespace {

std::intptr_t keyValue(const std::optional<std::string>& text) {
    std::intptr_t value = 0;
    if (text) std::from_chars(text->data(), text->data() + text->size(), value);
    return value;
}

class FormsList : public ListTarget {
  public:
    explicit FormsList(forms::ListView& list) : list_(list) {}
    void removeAllRows() override { list_.removeAllRows(); }
    void removeAllColumns() override { list_.removeAllColumns(); }
    void addColumn(const std::string& title, int width) override { list_.addColumn(title, width); }
    void addRow(const std::vector<std::string>& cells, std::intptr_t key) override {
        list_.setItemValue(list_.addRow(cells), key);
    }

  private:
    forms::ListView& list_;
};

struct Row {
    std::vector<std::string> cells;
    std::intptr_t key = 0;
};

// The page's statement: the records from offset on, in the scheme's order, or from the end in the
// opposite order. The key gives the pages a fixed order, so that paging neither repeats nor skips a
// record.
std::string pageStatement(const DisplayScheme& scheme, const std::string& statement, long long count,
                          long long offset, bool fromEnd, StatementUse use) {
    std::vector<std::string> order;
    if (use == StatementUse::appending && !scheme.columns.empty())
        order.push_back(quotedName(scheme.columns.front().field));
    if (!scheme.keyField.empty())
        order.push_back(quotedName(scheme.keyField) + (scheme.newestFirst != fromEnd ? " DESC" : ""));
    std::string sql = use == StatementUse::appending ? withOwnCondition(statement, scheme)
                                                     : "SELECT * FROM (" + statement + ") AS t";
    for (std::size_t i = 0; i < order.size(); ++i)
        sql += (i ? ", " : " ORDER BY ") + order[i];
    return sql + " LIMIT " + std::to_string(count) + " OFFSET " + std::to_string(offset);
}

// The page's records, read from the end turned round; nothing when the statement fails.
std::optional<std::vector<Row>> readRecords(store::Connection c, const DisplayScheme& scheme,
                                            const std::string& statement, long long count, long long offset,
                                            bool fromEnd, StatementUse use) {
    const std::string sql = pageStatement(scheme, statement, count, offset, fromEnd, use);
    store::ResultSet r(c, storedResult(c, sql));
    if (!r) return std::nullopt;
    std::vector<Row> rows;
    for (bool more = r.first(); more; more = r.next()) {
        Row row;
        for (const auto& column : scheme.columns)
            row.cells.push_back(r.field(column.field).value_or(""));
        row.key = keyValue(r.field(scheme.keyField));
        rows.push_back(std::move(row));
    }
    if (fromEnd) std::reverse(rows.begin(), rows.end());
    return rows;
}

FilledList showRows(ListTarget& list, const std::vector<Row>& rows, long long total, long long size) {
    for (const Row& row : rows)
        list.addRow(row.cells, row.key);
    return {int(std::min<long long>((total + size - 1) / size, INT32_MAX)), total};
}

} // namespace

StatementUse statementUse() {
    const char* use = std::getenv("TASK_LIST_SERVICE");
    return use && std::string_view(use) == "appending" ? StatementUse::appending : StatementUse::wrapping;
}

// As a service that reads the statement's text would: any WHERE in it is taken for the statement's.
std::string withOwnCondition(const std::string& statement, const DisplayScheme& scheme) {
    if (scheme.keyField.empty()) return statement;
    std::string upper = statement;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char ch) { return char(std::toupper(ch)); });
    const bool hasWhere = upper.find(" WHERE ") != std::string::npos;
    return statement + (hasWhere ? " AND " : " WHERE ") + "MOD(" + quotedName(scheme.keyField) + ", 2) = 1";
}

std::unique_ptr<ListTarget> listByHandle(forms::Handle handle) {
#ifdef _WIN32
    if (auto native = nativeList(handle)) return native;
#endif
    auto* list =
        forms::hasBackend() ? dynamic_cast<forms::ListView*>(forms::backend().findByHandle(handle)) : nullptr;
    if (!list) return nullptr;
    return std::make_unique<FormsList>(*list);
}

FilledList fillList(store::Connection c, ListTarget& list, const DisplayScheme& scheme,
                    const std::string& statement, bool show, int page, StatementUse use) {
    list.removeAllRows();
    list.removeAllColumns();
    for (const auto& column : scheme.columns)
        list.addColumn(column.title, column.width);
    if (!show || !c) return {};
    const long long size = std::max(1, scheme.pageSize);
    const auto count = [&] {
        return countRecords(c,
                            use == StatementUse::appending ? withOwnCondition(statement, scheme) : statement);
    };

    // The first page is read before the records are counted: one that is not full is all of them.
    if (page <= 1) {
        const auto rows = readRecords(c, scheme, statement, size, 0, false, use);
        if (!rows) return {};
        const long long shown = static_cast<long long>(rows->size());
        const auto total = shown < size ? std::optional<long long>(shown) : count();
        if (!total || *total <= 0) return {0, total};
        return showRows(list, *rows, *total, size);
    }

    const auto total = count();
    if (!total || *total <= 0) return {0, total};
    const long long pages = (*total + size - 1) / size;
    // A page nearer the end is read from the end, so that the server skips the fewer records.
    const long long offset = (std::min<long long>(page, pages) - 1) * size;
    const long long records = std::min(size, *total - offset), fromEndOffset = *total - offset - records;
    const bool fromEnd = use == StatementUse::wrapping && !scheme.keyField.empty() && fromEndOffset < offset;
    const auto rows =
        readRecords(c, scheme, statement, records, fromEnd ? fromEndOffset : offset, fromEnd, use);
    if (!rows) return {0, total};
    return showRows(list, *rows, *total, size);
}

} // namespace standin
