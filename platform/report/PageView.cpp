#include "PageView.h"

#include <algorithm>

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

} // namespace report
