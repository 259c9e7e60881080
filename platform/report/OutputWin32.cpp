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

} // namespace report
