// The platform's printing: Qt's print dialog and printers on Linux, the Windows print dialog and
// printer device contexts in the Windows build.
#pragma once

#include "printing/components/Report.h"

#include <string>

namespace report {

// The backend shows real windows, so that print and file dialogs can ask the user.
bool onDesktop();

// Pages from … to (clipped to the table's) into a file, without asking: on Linux a PDF file, on
// Windows what the default printer makes of them. The reason when it cannot; an empty text on success.
std::string printToFile(const Table&, const std::string& path, int from, int to);

// Asks the user for the printer, the pages and the copies in the print dialog and prints. The reason
// when it cannot; an empty text when printed or cancelled.
std::string printWithDialog(const Table&, int currentPage);

} // namespace report
