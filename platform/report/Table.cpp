#include "printing/components/Report.h"

#include <algorithm>
#include <array>

namespace report {

std::pair<int, int> paperSize(int paper) {
    static constexpr std::array<std::pair<int, int>, 9> sizes{{
        {2100, 2970}, // default paper: A4
        {2970, 4200},
        {2100, 2970},
        {1480, 2100},
        {2500, 3540},
        {1820, 2570},
        {2150, 2750},
        {1460, 2150},
        {970, 1510},
    }};
    return paper >= 0 && paper < int(sizes.size()) ? sizes[std::size_t(paper)] : sizes[0];
}

namespace {
std::pair<int, int> orientedSize(const PageSetup& s) {
    auto [w, h] = paperSize(s.paper);
    return s.orientation == 1 ? std::pair{h, w} : std::pair{w, h};
}
} // namespace

int Table::pageWidth() const {
    return orientedSize(source_->pageSetup()).first;
}
int Table::pageHeight() const {
    return orientedSize(source_->pageSetup()).second;
}

double Table::drawScale() const {
    const int scale = source_->pageSetup().scale;
    if (scale > 0) return scale / 100.0;
    int width = 0;
    for (int c = 1; c <= source_->columnCount(); ++c)
        width += source_->columnWidth(c);
    const int usable = usablePageWidth();
    return width > usable && width > 0 && usable > 0 ? double(usable) / width : 1.0;
}

std::vector<std::vector<int>> Table::pages() const {
    const DataSource& s = *source_;
    const PageSetup setup = s.pageSetup();
    const int head = std::min(s.headRows(), s.rowCount());
    std::vector<std::vector<int>> result(1);
    if (setup.rowsPerPage > 0) {
        for (int r = head + 1; r <= s.rowCount(); ++r) {
            if (int(result.back().size()) == setup.rowsPerPage) result.emplace_back();
            result.back().push_back(r);
        }
        return result;
    }
    const double f = drawScale();
    double headHeight = 0;
    for (int r = 1; r <= head; ++r)
        headHeight += s.rowHeight(r) * f;
    const double room = pageHeight() - setup.topMargin - setup.bottomMargin - headHeight;
    double used = 0;
    for (int r = head + 1; r <= s.rowCount(); ++r) {
        const double h = s.rowHeight(r) * f;
        // A row taller than the room still gets a page of its own.
        if (!result.back().empty() && used + h > room) {
            result.emplace_back();
            used = 0;
        }
        result.back().push_back(r);
        used += h;
    }
    return result;
}

} // namespace report
