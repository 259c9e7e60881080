#include "ListFilling.h"

#include "Sql.h"
#ifdef _WIN32
#include "NativeList.h"
#endif

#include <algorithm>
#include <charconv>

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

} // namespace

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
    // The key gives the pages a fixed order, so that paging neither repeats nor skips a record.
    std::string sql = "SELECT * FROM (" + statement + ") AS t";
    if (!scheme.keyField.empty())
        sql += " ORDER BY t." + quotedName(scheme.keyField) + (scheme.newestFirst ? " DESC" : "");
    sql += " LIMIT " + std::to_string(size) + " OFFSET " + std::to_string((shown - 1) * size);
    store::ResultSet r(c, storedResult(c, sql));
    if (!r) return {0, total};
    for (bool more = r.first(); more; more = r.next()) {
        std::vector<std::string> cells;
        for (const auto& column : scheme.columns)
            cells.push_back(r.field(column.field).value_or(""));
        list.addRow(cells, keyValue(r.field(scheme.keyField)));
    }
    return {int(std::min<long long>(pages, INT32_MAX)), total};
}

} // namespace standin
