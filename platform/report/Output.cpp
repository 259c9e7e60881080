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

std::string Table::pagePng(int page, double dotsPerInch) const {
    const auto all = pages();
    if (!ensureGuiApplication() || page < 1 || page > int(all.size()) || dotsPerInch <= 0) return {};
    const double k = dotsPerInch / unitsPerInch;
    QImage image(std::max(1, int(pageWidth() * k + 0.5)), std::max(1, int(pageHeight() * k + 0.5)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(k, k);
        drawPage(painter, *this, all, page);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return {};
    return bytes.toStdString();
}

std::string Table::contentPng(double dotsPerInch) const {
    const auto all = pages();
    if (!ensureGuiApplication() || dotsPerInch <= 0) return {};
    const Box area = drawnArea(planPage(*this, all, 1));
    const double k = dotsPerInch / unitsPerInch;
    QImage image(std::max(1, int(area.width() * k + 0.5)), std::max(1, int(area.height() * k + 0.5)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(k, k);
        painter.translate(-area.left, -area.top);
        drawPage(painter, *this, all, 1);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return {};
    return bytes.toStdString();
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
