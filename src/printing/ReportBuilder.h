// The report builder: the list view's chosen rows and columns become the report table of
// 预览生成窗口, formatted as the settings say, and its preview opens.
#pragma once

#include "printing/ReportParameters.h"
#include "printing/components/Report.h"

#include <functional>
#include <string>
#include <vector>

namespace printing {

void 生成报表(const ReportParameters&);

enum class Filled { Ready, NoTemplate, Cancelled };
// The report table of 生成报表 without its windows: the template filled from the list as the
// parameters say, paged for the chosen paper. For a table wider than the paper, scaleWiderTable says
// whether to scale it down to the paper; Cancelled when it does not.
Filled 填充报表(const ReportParameters&, const forms::ListView&, report::DataSource&,
                const std::function<bool()>& scaleWiderTable);

// Footer rows: one at the end of the table and one closing every page before it, where the table's
// page setup ends the page: after rowsPerPage rows (0: no limit) or when the next row and the footer
// would not both fit. Every page-closing footer row ends its page.
void 插入页脚行(report::DataSource&, const report::Table&, const std::string& line, int rowsPerPage);

// The page-header or page-footer line for a table `width` report units wide: the parts spread over
// it, 17 units to a GBK byte; when they do not fit, the message `tooLong` (unless null) and the first
// bytes that fit.
std::string spreadLine(const std::vector<std::string>& parts, int width, const char* tooLong);

} // namespace printing
