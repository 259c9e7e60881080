// Lists to spreadsheet files: the entries of the lists' pop-up menus, the save dialog, writing with
// the wait cursor and a progress report, and the message that says how it went.
#pragma once

#include "forms/Forms.h"
#include "sheets/Spreadsheet.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace module {

inline constexpr const char* 导出CSV菜单项 = "导出为 CSV 文件…";
inline constexpr const char* 导出Excel菜单项 = "导出为 Excel 文件…";

// The format of a chosen pop-up menu entry; nothing for an entry that is not an export.
std::optional<sheets::Format> exportFormatOf(const std::string& menuItem);

struct ExportTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

// The list as it is shown: its column titles and every row's cells.
ExportTable tableOf(const forms::ListView& list);

// Called every so many rows while writing, with the rows written and the rows in all.
using ExportProgress = std::function<void(std::size_t written, std::size_t total)>;

// The pop-up menu of a list: the entries given, then the two export entries. The chosen entry runs
// with the close guard on the window.
using MenuEntries = std::vector<std::pair<std::string, std::function<void()>>>;
void 列表菜单(forms::Window&, const forms::ListView&, const std::string& documentName,
              MenuEntries entries = {});

// Asks where to save (the format's extension is added when the name lacks it), writes the table and
// tells the user how many rows went where, or why nothing did. documentName: the suggested file
// name without extension, also the worksheet's name.
void 导出表格(sheets::Format, const std::string& documentName, const ExportTable&,
              const ExportProgress& progress = {});

// The part of 导出表格 after the dialog: writes the table to path; the error text, empty on success.
std::string writeTable(sheets::Format, const std::string& path, const std::string& sheetName,
                       const ExportTable&, const ExportProgress& progress = {});

} // namespace module
