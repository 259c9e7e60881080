// Pictures of a table's pages with GDI. The Windows build has no PDF writer: saving as PDF says so.
#include "PagePainterWin32.h"
#include "PagePlan.h"

#include <algorithm>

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

std::string Table::contentPng(double dotsPerInch) const {
    const auto all = pages();
    if (dotsPerInch <= 0) return {};
    const Box area = drawnArea(planPage(*this, all, 1));
    const double k = dotsPerInch / unitsPerInch;
    Canvas canvas(std::max(1, int(std::lround(area.width() * k))), std::max(1, int(std::lround(area.height() * k))),
                  RGB(255, 255, 255));
    if (!canvas.valid()) return {};
    drawPage(canvas.dc(), *this, all, 1, {k, int(std::lround(-area.left * k)), int(std::lround(-area.top * k))});
    return canvas.png();
}

bool Table::writePdf(const std::string&) const {
    return false;
}

} // namespace report
