// Tables written to spreadsheet files, row by row: CSV (UTF-8 with a byte-order mark, so that
// spreadsheet programs read the Chinese texts right) or XLSX. Every cell is written as text.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace sheets {

enum class Format { Csv, Xlsx };

class SheetWriter {
  public:
    virtual ~SheetWriter() = default;
    // The header row is drawn bold where the format can; rows are written in the order given.
    virtual bool addHeader(const std::vector<std::string>& titles) = 0;
    virtual bool addRow(const std::vector<std::string>& cells) = 0;
    // Finishes the file. Nothing written counts until close() has returned true.
    virtual bool close() = 0;
    // Why the last call failed, for the user.
    virtual std::string error() const = 0;
};

// A writer on a new file at path (an existing file is replaced); sheetName names the worksheet of an
// XLSX file. Never null: a file that cannot be created makes the writer's calls fail with the reason.
std::unique_ptr<SheetWriter> openSheet(Format, const std::string& path, const std::string& sheetName);

} // namespace sheets
