// What the settings window hands to the report builder, in the order the builder takes it.
#pragma once

#include "forms/Forms.h"

#include <array>
#include <string>
#include <vector>

namespace printing {

struct ColourScheme {
    int scheme = 0; // 0 default, 1 built-in, 2 custom rows, 3 custom columns
    forms::Color title = 0, odd = 0, even = 0;
};

struct ReportParameters {
    forms::Handle listView = 0;
    std::string title;
    std::array<std::string, 4> titleFont; // name, colour as decimal text, "1"/"0" bold, size in report units
    std::vector<std::string> headerParts;
    std::vector<std::string> footerParts;
    std::vector<int> printColumns; // list-view column indexes, ascending
    bool serialColumn = false;
    int rowsPerPage = 0; // 0: automatic
    int lineStyle = 1;   // 0 none, 1 to 4
    int paper = -1;
    int orientation = 1;
    int bodyFontSize = 30;           // report units
    std::vector<std::string> totals; // "零", "一", or "二" followed by the statistics column titles
    int statisticsDecimals = 2;
    bool statisticsThousands = false;
    int formulaDecimals = 2;
    bool formulaThousands = false;
    int pageNumberPosition = -1;
    ColourScheme colours;
    std::string remark;
    std::vector<std::string> formulas; // name, formula, name, formula …
    bool centre = false;
    bool wrapText = true;      // long texts wrap in their cells; otherwise they end in "…"
    bool warnLongLines = true; // a header or footer line cut to the width is told
};

} // namespace printing
