// One page of a table as what is drawn on it, in report units: the cells (a fill, then the text) in
// drawing order, the lines and the page number. Every painter renders this plan, so that the pages
// look the same on each; only fitting a text into its cell depends on the painter's font metrics.
#pragma once

#include "printing/components/Report.h"

#include <optional>
#include <string>
#include <vector>

namespace report {

constexpr double lineWidth = 2; // 0.2 mm

// How a cell's text sits in its rectangle: the side padding, the padding above and below wrapped
// lines, and the allowance for a text drawn at device resolution running a little wider than measured.
constexpr double textPadding = 8, wrapPadding = 4, measureSlack = 1.01;

constexpr int pageNumberSize = 30;
inline constexpr const char* pageNumberFont = "宋体";

struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

struct PlannedCell {
    Box rect;
    const Cell* cell; // the data source's: the plan lives no longer than it
};

struct PlannedLine {
    double x0, y0, x1, y1;
};

// Centred vertically in the band of the top or bottom margin.
struct PlannedPageNumber {
    Box band;
    int horizontal; // 0 left, 1 centred, 2 right
    std::string text;
};

struct PagePlan {
    double scale = 1; // the table's draw scale, which the cells' fonts and paddings follow
    std::vector<PlannedCell> cells;
    std::vector<PlannedLine> lines;
    std::optional<PlannedPageNumber> pageNumber;
};

// pages as Table::pages() gives them; page counts from 1. An empty plan for a page that does not exist.
PagePlan planPage(const Table&, const std::vector<std::vector<int>>& pages, int page);

// The smallest box around the plan's cells and lines; an empty box for an empty plan.
Box drawnArea(const PagePlan&);

// The height the cell's wrapped text needs in a cell of that width, padding included; 0 for a text that
// fits on one line, which any row holds. Measured by the platform's painter.
double wrappedHeight(const Cell&, double width);

} // namespace report
