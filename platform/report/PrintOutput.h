// Where a preview's pages go when the user prints or exports them. A test's observer may answer the
// dialogs "打印", "另存为PDF", "导出CSV" and "导出XLSX" with a file name (the empty text cancels); for "打印"
// a second line may name the pages as the print dialog does, "2-3" or "current". Without an answer the Qt
// backend asks the user, and the headless backend records the print job and saves nothing.
#pragma once

#include "printing/components/Report.h"

namespace report {

// currentPage: the page the preview shows, for the dialog's "current page".
void printTable(const Table&, int currentPage);
// Asks for the format (a menu: PDF, CSV, XLSX) and the file, and writes the report there.
void exportTable(const Table&);

} // namespace report
