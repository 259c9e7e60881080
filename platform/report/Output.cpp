// Pictures and PDF files of a table's pages.
#include "PageLayout.h"
#include "PagePainter.h"
#include "PagePlan.h"
#include "QtRuntime.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

namespace report {

namespace {
constexpr double unitsPerInch = 254;
constexpr int pdfResolution = 600;
} // namespace

namespace {
// The part of a page from (left, top), width × height in the report's units, as a PNG picture.
std::string pngOf(const Table& table, const std::vector<std::vector<int>>& pages, int page, double left,
                  double top, double width, double height, double dotsPerInch) {
    const double k = dotsPerInch / unitsPerInch;
    QImage image(std::max(1, int(width * k + 0.5)), std::max(1, int(height * k + 0.5)), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(k, k);
        painter.translate(-left, -top);
        drawPage(painter, table, pages, page);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return {};
    return bytes.toStdString();
}
} // namespace

std::string Table::pagePng(int page, double dotsPerInch) const {
    const auto all = pages();
    if (!ensureGuiApplication() || page < 1 || page > int(all.size()) || dotsPerInch <= 0) return {};
    return pngOf(*this, all, page, 0, 0, pageWidth(), pageHeight(), dotsPerInch);
}

std::string Table::contentPng(double dotsPerInch) const {
    const auto all = pages();
    if (!ensureGuiApplication() || dotsPerInch <= 0) return {};
    const Box area = drawnArea(planPage(*this, all, 1));
    return pngOf(*this, all, 1, area.left, area.top, area.width(), area.height(), dotsPerInch);
}

bool Table::writePdf(const std::string& path) const {
    if (!ensureGuiApplication()) return false;
    QPdfWriter writer(QString::fromStdString(path));
    writer.setResolution(pdfResolution);
    writer.setPageLayout(pageLayout(*this));
    writer.setTitle(QStringLiteral("打印预览"));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    const auto all = pages();
    const double k = pdfResolution / unitsPerInch;
    for (int page = 1; page <= int(all.size()); ++page) {
        if (page > 1) writer.newPage();
        painter.save();
        painter.scale(k, k);
        drawPage(painter, *this, all, page);
        painter.restore();
    }
    return painter.end();
}

} // namespace report
