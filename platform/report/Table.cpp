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

double Table::bodyRoom() const {
    const DataSource& s = *source_;
    const PageSetup setup = s.pageSetup();
    double head = 0;
    for (int r = 1; r <= std::min(s.headRows(), s.rowCount()); ++r)
        head += s.rowHeight(r);
    return (pageHeight() - setup.topMargin - setup.bottomMargin) / drawScale() - head;
}

std::vector<std::vector<int>> Table::pages() const {
    const DataSource& s = *source_;
    const int limit = s.pageSetup().rowsPerPage;
    const double room = bodyRoom();
    std::vector<std::vector<int>> result(1);
    double used = 0;
    bool pageEnded = false;
    for (int r = std::min(s.headRows(), s.rowCount()) + 1; r <= s.rowCount(); ++r) {
        const double h = s.rowHeight(r);
        std::vector<int>& page = result.back();
        const bool full = limit > 0 && int(page.size()) == limit;
        if (!page.empty() && (pageEnded || full || used + h > room)) {
            result.emplace_back();
            used = 0;
        }
        result.back().push_back(r);
        used += h;
        pageEnded = s.pageBreakAfter(r);
    }
    return result;
}

} // namespace report
