// The Windows build has the report's table and pagination but draws nothing yet: pictures, PDF, the
// preview window and printing come with the native controls. Until then each answers as it does
// when it cannot draw.
#include "printing/components/Report.h"

namespace report {

std::string Table::pagePng(int, double) const {
    return {};
}

bool Table::writePdf(const std::string&) const {
    return false;
}

void Table::preview(Relayout) const {}

std::optional<std::string> Table::writeSheet(const std::string&, bool) const {
    return std::string("此版本尚不能导出表格");
}

void growRowsToText(DataSource&, const Block&) {}

void closePreviews() {}

std::vector<int> recordedPrintJobs() {
    return {};
}

std::string lineStylePicture(int) {
    return {};
}

} // namespace report
