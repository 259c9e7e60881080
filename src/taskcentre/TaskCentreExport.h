// The task centre's list to a spreadsheet: every row of the current query, not only the page shown,
// in the columns the display scheme shows.
#pragma once

#include "forms/Forms.h"
#include "base/ListExport.h"

#include <optional>
#include <string>

namespace taskcentre {

// The rows of statement in the list's columns and in the order its pages show them. The scheme's
// columns are found among the query's fields by the page shown: a column is the field whose values
// equal its cells on every row of the page (the field of the column's own name first). Nothing
// when some column matches no field, or when no row of the page is in the query any more.
std::optional<module::ExportTable> 全部行(const forms::ListView& list, const std::string& statement,
                                          const char* keyField);

// Pop-up menu entry chosen: the save dialog, then the rows with a progress report in the status bar's
// middle part.
void 导出任务中心列表(forms::ListView& list, forms::StatusBar& bar, sheets::Format);

} // namespace taskcentre
