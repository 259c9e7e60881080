#include "taskcentre/TaskCentreExport.h"

#include "base/HostSql.h"
#include "base/Module.h"
#include "base/State.h"
#include "forms/Dialogs.h"
#include "store/Store.h"
#include "taskcentre/Pager.h"

#include <algorithm>
#include <unordered_map>

namespace taskcentre {

namespace {

// The index of the field that shows column c on every row of the page, or -1.
int matchingField(const forms::ListView& list, int c, const store::ResultSet& rows,
                  const std::unordered_map<long long, std::vector<std::string>>& pageRows) {
    const std::string title = list.columnTitle(c);
    std::vector<unsigned> candidates;
    for (unsigned f = 0; f < rows.fieldCount(); ++f)
        (rows.fieldName(f) == title ? candidates.insert(candidates.begin(), f)
                                    : candidates.insert(candidates.end(), f));
    for (unsigned f : candidates) {
        bool all = true;
        for (int r = 0; r < list.rowCount() && all; ++r) {
            // A row of the page that the query no longer gives (deleted meanwhile) proves nothing.
            const auto& record = pageRows.at(list.itemValue(r));
            all = record.empty() || record[f] == list.cell(r, c);
        }
        if (all) return int(f);
    }
    return -1;
}

} // namespace

std::optional<module::ExportTable> 全部行(const forms::ListView& list, const std::string& statement,
                                          const char* keyField) {
    module::ExportTable table = module::tableOf(list);
    table.rows.clear();
    if (list.rowCount() == 0 || statement.empty()) return table;
    // The pages run from the newest record unless the two first rows say otherwise.
    const bool ascending = list.rowCount() > 1 && list.itemValue(0) < list.itemValue(1);
    auto rows = module::queryRows("SELECT * FROM (" + statement + ") AS t ORDER BY t." + keyField +
                                  (ascending ? "" : " DESC"));
    if (!rows) return std::nullopt;

    std::unordered_map<long long, std::vector<std::string>> pageRows;
    for (int r = 0; r < list.rowCount(); ++r)
        pageRows.emplace(list.itemValue(r), std::vector<std::string>());
    for (bool more = rows.first(); more; more = rows.next()) {
        const auto page = pageRows.find(store::integerField(rows.field(keyField)).value_or(0));
        if (page == pageRows.end()) continue;
        for (unsigned f = 0; f < rows.fieldCount(); ++f)
            page->second.push_back(rows.field(f).value_or(""));
    }
    if (std::all_of(pageRows.begin(), pageRows.end(), [](const auto& p) { return p.second.empty(); }))
        return std::nullopt;
    std::vector<unsigned> fields;
    for (int c = 0; c < list.columnCount(); ++c) {
        const int f = matchingField(list, c, rows, pageRows);
        if (f < 0) return std::nullopt;
        fields.push_back(unsigned(f));
    }
    table.rows.reserve(rows.rowCount());
    for (bool more = rows.first(); more; more = rows.next()) {
        auto& cells = table.rows.emplace_back();
        cells.reserve(fields.size());
        for (unsigned f : fields)
            cells.push_back(rows.field(f).value_or(""));
    }
    return table;
}

void 导出任务中心列表(forms::ListView& list, forms::StatusBar& bar, sheets::Format format) {
    const auto& helpers = module::controllers().分页助手;
    const std::string statement = helpers.empty() ? std::string() : helpers.front()->取列表语句();
    const bool letters = module::state().列表类型 == module::ListKind::letters;
    std::optional<module::ExportTable> table;
    {
        forms::WaitCursor wait;
        table = 全部行(list, statement, letters ? store::zg_rwxj::编号 : store::zg_rwnr::id);
    }
    if (!table) {
        module::message("001_1000_00025", "列表的列无法与查询结果对应，未能导出。");
        return;
    }
    const std::string before = bar.partText(1);
    module::导出表格(
        format, letters ? "任务信件" : "任务列表", *table, [&](std::size_t written, std::size_t total) {
            bar.setPartText(1, "正在导出：" + std::to_string(written) + "/" + std::to_string(total));
            forms::backend().processEvents();
        });
    bar.setPartText(1, before);
}

} // namespace taskcentre
