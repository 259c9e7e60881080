// A report table as a spreadsheet, through the suite's spreadsheet writer.
#include "printing/components/Report.h"
#include "sheets/Spreadsheet.h"

namespace report {

std::optional<std::string> Table::writeSheet(const std::string& path, bool csv) const {
    const DataSource& s = *source_;
    auto sheet = sheets::openSheet(csv ? sheets::Format::Csv : sheets::Format::Xlsx, path, "打印预览");
    // A merged block gives one cell, in its first row and column; a row with one ends at its last text.
    auto rowAt = [&](int r) {
        std::vector<std::string> cells;
        bool merged = false;
        for (int c = 1; c <= s.columnCount(); ++c) {
            const Block b = s.blockAt(r, c);
            merged = merged || b.rows * b.columns > 1;
            if (b.column != c) continue;
            cells.push_back(b.row == r ? s.text(r, c) : std::string());
        }
        while (merged && !cells.empty() && cells.back().empty())
            cells.pop_back();
        return cells;
    };
    auto holdsText = [](const std::vector<std::string>& cells) {
        for (const auto& c : cells)
            if (!c.empty()) return true;
        return false;
    };
    bool ok = true;
    for (int r = 1; ok && r <= s.rowCount(); ++r) {
        if (s.pageFooter(r)) continue;
        const auto cells = rowAt(r);
        if (r == 3)
            ok = sheet->addHeader(cells);
        else if (holdsText(cells))
            ok = sheet->addRow(cells);
    }
    if (ok && sheet->close()) return std::nullopt;
    return sheet->error();
}

} // namespace report
