// The report builder: the list view's chosen rows and columns become the report table of
// 预览生成窗口, formatted as the settings say, and its preview opens.
#pragma once

#include "printing/ReportParameters.h"
#include "printing/components/Report.h"

#include <string>
#include <vector>

namespace printing {

void 生成报表(const ReportParameters&);

// Footer rows: one after every page's rows (rowsPerPage 0: as many as the page height holds, by
// estimate) and one at the end of the table.
void 插入页脚行(report::DataSource&, const report::Table&, int bodyFontSize, const std::string& line,
                int rowsPerPage);

// The page-header or page-footer line for a table `width` report units wide: the parts spread over
// it, 17 units to a GBK byte; when they do not fit, the message `tooLong` and the first bytes that fit.
std::string spreadLine(const std::vector<std::string>& parts, int width, const char* tooLong);

} // namespace printing
