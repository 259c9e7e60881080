#include "PagePlan.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Where the rows of one page sit: the head rows, then the page's body rows.
struct RowPlacement {
    std::vector<int> rows;
    std::vector<double> tops, heights;
};

RowPlacement placeRows(const DataSource& s, const std::vector<int>& body, double top, double scale) {
    RowPlacement p;
    for (int r = 1; r <= std::min(s.headRows(), s.rowCount()); ++r)
        p.rows.push_back(r);
    p.rows.insert(p.rows.end(), body.begin(), body.end());
    double y = top;
    for (int r : p.rows) {
        p.tops.push_back(y);
        p.heights.push_back(s.rowHeight(r) * scale);
        y += p.heights.back();
    }
    return p;
}

std::optional<PlannedPageNumber> planPageNumber(const Table& table, const PageSetup& setup, int page,
                                                int count) {
    const int position = setup.pageNumberPosition;
    if (position < 1 || position > 6) return std::nullopt;
    const double w = table.pageWidth(), h = table.pageHeight();
    const bool top = position <= 3;
    const double bandTop = top ? 0 : h - setup.bottomMargin,
                 bandHeight = top ? setup.topMargin : setup.bottomMargin;
    return PlannedPageNumber{{double(setup.leftMargin), bandTop, w - setup.rightMargin, bandTop + bandHeight},
                             (position - 1) % 3,
                             "第 " + std::to_string(page) + " 页 / 共 " + std::to_string(count) + " 页"};
}

void planLines(const DataSource& s, const RowPlacement& rows, const std::vector<double>& lefts,
               std::vector<PlannedLine>& lines) {
    for (std::size_t i = 0; i < rows.rows.size(); ++i) {
        const int r = rows.rows[i];
        const double y0 = rows.tops[i], y1 = y0 + rows.heights[i];
        for (int c = 1; c <= s.columnCount(); ++c) {
            const Block b = s.blockAt(r, c);
            const double x0 = lefts[std::size_t(c - 1)], x1 = lefts[std::size_t(c)];
            // Each line once: cells draw their right and bottom lines, and a left or top line only where
            // no cell on this page draws it.
            if (c == 1 && s.edge(r, c, border::Left)) lines.push_back({x0, y0, x0, y1});
            if (c == b.column + b.columns - 1 && s.edge(r, c, border::Right))
                lines.push_back({x1, y0, x1, y1});
            const bool firstHere = i == 0 || rows.rows[i - 1] != r - 1;
            if (firstHere && s.edge(r, c, border::Top)) lines.push_back({x0, y0, x1, y0});
            const bool lastHere = i + 1 == rows.rows.size() || rows.rows[i + 1] != r + 1;
            if ((r == b.row + b.rows - 1 || lastHere) && s.edge(r, c, border::Bottom))
                lines.push_back({x0, y1, x1, y1});
        }
    }
}

} // namespace

PagePlan planPage(const Table& table, const std::vector<std::vector<int>>& pages, int page) {
    PagePlan plan;
    if (page < 1 || page > int(pages.size())) return plan;
    const DataSource& s = table.source();
    const PageSetup setup = s.pageSetup();
    plan.scale = table.drawScale();
    const RowPlacement rows = placeRows(s, pages[std::size_t(page - 1)], setup.topMargin, plan.scale);
    std::vector<double> lefts{double(setup.leftMargin)};
    for (int c = 1; c <= s.columnCount(); ++c)
        lefts.push_back(lefts.back() + s.columnWidth(c) * plan.scale);

    for (std::size_t i = 0; i < rows.rows.size(); ++i) {
        const int r = rows.rows[i];
        for (int c = 1; c <= s.columnCount(); ++c) {
            const Block b = s.blockAt(r, c);
            // A merged block is drawn once, from its first row on this page, over its rows on this page.
            const bool firstHere = c == b.column && (r == b.row || i == 0 || rows.rows[i - 1] < b.row);
            if (!firstHere) continue;
            std::size_t last = i;
            while (last + 1 < rows.rows.size() && rows.rows[last + 1] <= b.row + b.rows - 1)
                ++last;
            plan.cells.push_back(
                {{lefts[std::size_t(b.column - 1)], rows.tops[i],
                  lefts[std::size_t(b.column + b.columns - 1)], rows.tops[last] + rows.heights[last]},
                 &s.cell(b.row, b.column)});
        }
    }
    planLines(s, rows, lefts, plan.lines);
    plan.pageNumber = planPageNumber(table, setup, page, int(pages.size()));
    return plan;
}

void growRowsToText(DataSource& s, const Block& block) {
    const int lastRow = std::min(block.row + block.rows - 1, s.rowCount());
    const int lastColumn = std::min(block.column + block.columns - 1, s.columnCount());
    for (int r = std::max(block.row, 1); r <= lastRow; ++r) {
        double needed = 0;
        for (int c = std::max(block.column, 1); c <= lastColumn; ++c) {
            const Cell& cell = s.cell(r, c);
            if (cell.overflow != Overflow::Wrap || s.blockAt(r, c) != Block{r, c, 1, 1}) continue;
            needed = std::max(needed, wrappedHeight(cell, s.columnWidth(c)));
        }
        if (needed > s.rowHeight(r)) s.setRowHeight(r, 1, int(std::ceil(needed)));
    }
}

Box drawnArea(const PagePlan& plan) {
    std::optional<Box> area;
    const auto add = [&](double left, double top, double right, double bottom) {
        if (!area) area = Box{left, top, right, bottom};
        area->left = std::min({area->left, left, right});
        area->top = std::min({area->top, top, bottom});
        area->right = std::max({area->right, left, right});
        area->bottom = std::max({area->bottom, top, bottom});
    };
    for (const auto& c : plan.cells)
        add(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
    for (const auto& l : plan.lines)
        add(l.x0 - lineWidth / 2, l.y0 - lineWidth / 2, l.x1 + lineWidth / 2, l.y1 + lineWidth / 2);
    return area.value_or(Box{});
}

} // namespace report
