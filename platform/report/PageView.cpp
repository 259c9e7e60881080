#include "PageView.h"

#include <algorithm>
#include <cmath>

namespace report {

std::vector<PicturedPage> picturedPages(const Table& table, const PageList& pages, int page,
                                        PageLayoutMode mode, double k, int width, int height) {
    constexpr int edge = 8;
    const double pw = table.pageWidth() * k, ph = table.pageHeight() * k;
    std::vector<int> shown{page};
    if (mode == PageLayoutMode::Facing && page + 1 <= int(pages.size())) shown.push_back(page + 1);
    const double total = double(shown.size()) * pw + double(shown.size() - 1) * pageGap;
    double x = std::max((width - total) / 2, double(edge));
    const double y = ph + 2 * edge <= height ? (height - ph) / 2 : edge;
    std::vector<PicturedPage> placed;
    for (int p : shown) {
        placed.push_back({p, x, y});
        x += pw + pageGap;
    }
    return placed;
}

PagesPlacement placePages(const Table& table, int count, PageLayoutMode mode, double k, int page, int below) {
    PagesPlacement placement;
    const double w = table.pageWidth() * k, h = table.pageHeight() * k;
    const int perRow = mode == PageLayoutMode::Facing ? 2 : 1;
    std::vector<int> shown;
    if (mode == PageLayoutMode::Single)
        shown.push_back(std::clamp(page, 1, count));
    else
        for (int p = 1; p <= count; ++p)
            shown.push_back(p);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const int row = int(i) / perRow, column = int(i) % perRow;
        placement.pages.push_back(
            {shown[i], pageGap + column * (w + pageGap), pageGap + row * (h + below + pageGap), w, h});
    }
    const int rows = (int(shown.size()) + perRow - 1) / perRow;
    placement.width = int(std::ceil(perRow * (w + pageGap) + pageGap));
    placement.height = int(std::ceil(rows * (h + below + pageGap) + pageGap));
    return placement;
}

int pageNearest(const PagesPlacement& placement, double y, int current) {
    int best = current;
    double distance = 1e300;
    for (const PlacedPage& p : placement.pages) {
        const double bottom = p.top + p.height;
        const double d = y < p.top ? p.top - y : y > bottom ? y - bottom : 0;
        if (d < distance) distance = d, best = p.page;
    }
    return best;
}

void PageArrangement::set(const PageList& list, PageLayoutMode layoutMode, double scale, int current) {
    pages = &list;
    mode = layoutMode;
    pixelsPerUnit = scale;
    page = current;
}

void PageArrangement::place(const Table& table) {
    placement =
        pages ? placePages(table, int(pages->size()), mode, pixelsPerUnit, page, below) : PagesPlacement{};
}

} // namespace report
