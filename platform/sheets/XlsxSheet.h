#pragma once

#include "sheets/Spreadsheet.h"

namespace sheets {

std::unique_ptr<SheetWriter> openXlsx(const std::string& path, const std::string& sheetName);

} // namespace sheets
