#pragma once

#include "sheets/Spreadsheet.h"

namespace sheets {

std::unique_ptr<SheetWriter> openCsv(const std::string& path);

} // namespace sheets
