// The statistics as the report component draws them: a bar chart of the completion and on-time
// rates per line above the table of figures, so that the window's chart, the preview, the printout
// and the saved file are one drawing on every platform.
#pragma once

#include "printing/components/Report.h"
#include "supervision/Statistics.h"

#include <string>
#include <vector>

namespace supervision {

// The column titles of the figures and one line's texts, as the window's list and the report show them.
const std::vector<std::string>& figureTitles(bool byEmployee);
std::vector<std::string> figureCells(const FigureLine&);

// The chart alone (rowHeight: of each bar, in report units), or the chart with the table under it and
// the title above, for the preview.
report::DataSource chartReport(const StatisticsResult&, int rowHeight);
report::DataSource statisticsReport(const StatisticsResult&, const std::string& title, bool byEmployee);

// The colours of the two bars.
inline constexpr report::Color completionColour = 0x00C07830; // blue
inline constexpr report::Color onTimeColour = 0x0050A040;     // green

} // namespace supervision
