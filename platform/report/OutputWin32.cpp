// Pictures of a table's pages with GDI. The Windows build has no PDF writer: saving as PDF says so.
#include "PagePainterWin32.h"

#include <cmath>

namespace report {

namespace {
constexpr double unitsPerInch = 254;
} // namespace

std::string Table::pagePng(int page, double dotsPerInch) const {
    const auto all = pages();
    if (page < 1 || page > int(all.size()) || dotsPerInch <= 0) return {};
    const double k = dotsPerInch / unitsPerInch;
    Canvas canvas(int(std::lround(pageWidth() * k)), int(std::lround(pageHeight() * k)), RGB(255, 255, 255));
    if (!canvas.valid()) return {};
    drawPage(canvas.dc(), *this, all, page, {k, 0, 0});
    return canvas.png();
}

bool Table::writePdf(const std::string&) const {
    return false;
}

std::string lineStylePicture(int style) {
    if (style < 1 || style > 4) return {};
    Canvas canvas(16, 16, RGB(255, 255, 255));
    if (!canvas.valid()) return {};
    HBRUSH ink = CreateSolidBrush(RGB(32, 32, 32));
    auto line = [&](int x0, int y0, int x1, int y1) {
        const RECT r{x0, y0, x1 + 1, y1 + 1};
        FillRect(canvas.dc(), &r, ink);
    };
    // The frame and the rule under the title row, every style; then the style's inner rules.
    line(1, 1, 14, 1);
    line(1, 14, 14, 14);
    line(1, 1, 1, 14);
    line(14, 1, 14, 14);
    line(1, 5, 14, 5);
    if (style == 1 || style == 3) line(1, 10, 14, 10);
    if (style == 1 || style == 4) {
        line(5, 1, 5, 14);
        line(10, 1, 10, 14);
    }
    DeleteObject(ink);
    return canvas.png();
}

} // namespace report
