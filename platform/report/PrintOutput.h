// Where a preview's pages go when the user prints or saves them. A test's observer may answer the
// dialogs "打印" and "另存为PDF" with a file name (the empty text cancels); without an answer the Qt
// backend asks the user, and the headless backend records the print job and saves nothing.
#pragma once

#include "printing/components/Report.h"

namespace report {

void printTable(const Table&);
void saveTableAsPdf(const Table&);

} // namespace report
