#include "base/ListExport.h"

#include "base/CloseGuard.h"
#include "base/State.h"
#include "forms/Dialogs.h"

#include <algorithm>
#include <cctype>

namespace module {

namespace {

constexpr std::size_t progressStep = 1000;

const char* extensionOf(sheets::Format f) {
    return f == sheets::Format::Csv ? ".csv" : ".xlsx";
}

bool endsWithIgnoringCase(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           std::equal(end.begin(), end.end(), text.end() - std::ptrdiff_t(end.size()), [](char a, char b) {
               return std::tolower((unsigned char)a) == std::tolower((unsigned char)b);
           });
}

} // namespace

std::optional<sheets::Format> exportFormatOf(const std::string& menuItem) {
    if (menuItem == 导出CSV菜单项) return sheets::Format::Csv;
    if (menuItem == 导出Excel菜单项) return sheets::Format::Xlsx;
    return std::nullopt;
}

ExportTable tableOf(const forms::ListView& list) {
    ExportTable table;
    for (int c = 0; c < list.columnCount(); ++c)
        table.header.push_back(list.columnTitle(c));
    for (int r = 0; r < list.rowCount(); ++r) {
        auto& cells = table.rows.emplace_back();
        for (int c = 0; c < list.columnCount(); ++c)
            cells.push_back(list.cell(r, c));
    }
    return table;
}

std::string writeTable(sheets::Format format, const std::string& path, const std::string& sheetName,
                       const ExportTable& table, const ExportProgress& progress) {
    auto sheet = sheets::openSheet(format, path, sheetName);
    if (!sheet->addHeader(table.header)) return sheet->error();
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        if (!sheet->addRow(table.rows[i])) return sheet->error();
        if (progress && (i + 1) % progressStep == 0) progress(i + 1, table.rows.size());
    }
    if (!sheet->close()) return sheet->error();
    return {};
}

void 导出表格(sheets::Format format, const std::string& documentName, const ExportTable& table,
              const ExportProgress& progress) {
    const std::string extension = extensionOf(format);
    const std::string filter = format == sheets::Format::Csv ? "CSV 文件 (*.csv)" : "Excel 工作簿 (*.xlsx)";
    auto path = forms::saveFileName("导出列表", documentName + extension, filter);
    if (!path) return;
    if (!endsWithIgnoringCase(*path, extension)) *path += extension;
    std::string error;
    {
        forms::WaitCursor wait;
        error = writeTable(format, *path, documentName, table, progress);
    }
    // The suite has a failure message, but none for an export done.
    if (error.empty())
        forms::showMessageBox({.text = "已导出 " + std::to_string(table.rows.size()) + " 行：" + *path,
                               .title = "导出列表",
                               .icon = forms::Icon::Information,
                               .buttons = forms::Buttons::Ok});
    else
        message("001_1000_00025", "未能导出：" + error);
}

} // namespace module

namespace module {

void 列表菜单(forms::Window& w, const forms::ListView& list, const std::string& documentName,
              MenuEntries entries) {
    std::vector<std::string> items;
    for (const auto& e : entries)
        items.push_back(e.first);
    items.insert(items.end(), {导出CSV菜单项, 导出Excel菜单项});
    const int chosen = forms::popupMenu(items);
    if (chosen < 0) return;
    CloseGuardScope guard(w.handle());
    if (std::size_t(chosen) < entries.size())
        entries[std::size_t(chosen)].second();
    else
        导出表格(*exportFormatOf(items[std::size_t(chosen)]), documentName, tableOf(list));
}

} // namespace module
