#include "sheets/Spreadsheet.h"

#include "CsvSheet.h"
#include "XlsxSheet.h"

namespace sheets {

std::unique_ptr<SheetWriter> openSheet(Format format, const std::string& path, const std::string& sheetName) {
    return format == Format::Csv ? openCsv(path) : openXlsx(path, sheetName);
}

} // namespace sheets
