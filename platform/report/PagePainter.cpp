#include "PagePainter.h"

#include "CellText.h"
#include "PagePlan.h"

#include <QFont>
#include <QPainter>
#include <QString>

namespace report {

namespace {

void drawPageNumber(QPainter& painter, const PlannedPageNumber& number) {
    QFont font(QString::fromUtf8(pageNumberFont));
    font.setPixelSize(pageNumberSize);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRectF band(number.band.left, number.band.top, number.band.width(), number.band.height());
    static constexpr Qt::Alignment across[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    painter.drawText(band, int(across[number.horizontal] | Qt::AlignVCenter),
                     QString::fromStdString(number.text));
}

} // namespace

void drawPage(QPainter& painter, const Table& table, const std::vector<std::vector<int>>& pages, int page) {
    if (page < 1 || page > int(pages.size())) return;
    const PagePlan plan = planPage(table, pages, page);
    // A line thinner than a device pixel and a half is drawn one pixel wide, never smeared over two.
    QPen pen(Qt::black);
    if (lineWidth * painter.transform().m11() < 1.5)
        pen.setWidth(0);
    else
        pen.setWidthF(lineWidth);
    for (const PlannedCell& c : plan.cells) {
        const QRectF rect(QPointF(c.rect.left, c.rect.top), QPointF(c.rect.right, c.rect.bottom));
        if (c.cell->fill) painter.fillRect(rect, toQColor(*c.cell->fill));
        drawCellText(painter, *c.cell, rect, plan.scale);
    }
    painter.setPen(pen);
    for (const PlannedLine& l : plan.lines)
        painter.drawLine(QPointF(l.x0, l.y0), QPointF(l.x1, l.y1));
    if (plan.pageNumber) drawPageNumber(painter, *plan.pageNumber);
}

} // namespace report
