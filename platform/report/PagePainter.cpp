#include "PagePainter.h"

#include "CellText.h"

#include <QFont>
#include <QPainter>
#include <QString>

#include <algorithm>

namespace report {

namespace {

constexpr double lineWidth = 2;    // 0.2 mm
constexpr int pageNumberSize = 30; // font size of the page numbers

// Where the rows of one page sit: the head rows, then the page's body rows.
struct RowPlacement {
    std::vector<int> rows;
    std::vector<double> tops, heights;
    int indexOf(int row) const {
        auto it = std::find(rows.begin(), rows.end(), row);
        return it == rows.end() ? -1 : int(it - rows.begin());
    }
};

RowPlacement placeRows(const DataSource& s, const std::vector<int>& body, double top, double scale) {
    RowPlacement p;
    for (int r = 1; r <= std::min(s.headRows(), s.rowCount()); ++r)
        p.rows.push_back(r);
    p.rows.insert(p.rows.end(), body.begin(), body.end());
    double y = top;
    for (int r : p.rows) {
        p.tops.push_back(y);
        p.heights.push_back(s.rowHeight(r) * scale);
        y += p.heights.back();
    }
    return p;
}

void drawPageNumber(QPainter& painter, const Table& table, const PageSetup& setup, int page, int count) {
    const int position = setup.pageNumberPosition;
    if (position < 1 || position > 6) return;
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(pageNumberSize);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const double w = table.pageWidth(), h = table.pageHeight();
    const bool top = position <= 3;
    const double bandTop = top ? 0 : h - setup.bottomMargin,
                 bandHeight = top ? setup.topMargin : setup.bottomMargin;
    const QRectF band(setup.leftMargin, bandTop, w - setup.leftMargin - setup.rightMargin, bandHeight);
    static constexpr Qt::Alignment across[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    painter.drawText(band, int(across[(position - 1) % 3] | Qt::AlignVCenter),
                     QStringLiteral("第 %1 页 / 共 %2 页").arg(page).arg(count));
}

} // namespace

void drawPage(QPainter& painter, const DataSource& s, const Table& table,
              const std::vector<std::vector<int>>& pages, int page) {
    if (page < 1 || page > int(pages.size())) return;
    const PageSetup setup = s.pageSetup();
    const double scale = table.drawScale();
    const RowPlacement rows = placeRows(s, pages[std::size_t(page - 1)], setup.topMargin, scale);
    std::vector<double> lefts{double(setup.leftMargin)};
    for (int c = 1; c <= s.columnCount(); ++c)
        lefts.push_back(lefts.back() + s.columnWidth(c) * scale);

    // A line thinner than a device pixel and a half is drawn one pixel wide, never smeared over two.
    QPen pen(Qt::black);
    if (lineWidth * painter.transform().m11() < 1.5)
        pen.setWidth(0);
    else
        pen.setWidthF(lineWidth);
    for (std::size_t i = 0; i < rows.rows.size(); ++i) {
        const int r = rows.rows[i];
        for (int c = 1; c <= s.columnCount(); ++c) {
            const Block b = s.blockAt(r, c);
            // A merged block is drawn once, from its first row on this page, over its rows on this page.
            const bool firstHere = c == b.column && (r == b.row || i == 0 || rows.rows[i - 1] < b.row);
            if (!firstHere) continue;
            std::size_t last = i;
            while (last + 1 < rows.rows.size() && rows.rows[last + 1] <= b.row + b.rows - 1)
                ++last;
            const QRectF rect(
                QPointF(lefts[std::size_t(b.column - 1)], rows.tops[i]),
                QPointF(lefts[std::size_t(b.column + b.columns - 1)], rows.tops[last] + rows.heights[last]));
            const Cell& cell = s.cell(b.row, b.column);
            if (cell.fill) painter.fillRect(rect, toQColor(*cell.fill));
            drawCellText(painter, cell, rect, scale);
        }
    }
    painter.setPen(pen);
    for (std::size_t i = 0; i < rows.rows.size(); ++i) {
        const int r = rows.rows[i];
        const double y0 = rows.tops[i], y1 = y0 + rows.heights[i];
        for (int c = 1; c <= s.columnCount(); ++c) {
            const Block b = s.blockAt(r, c);
            const double x0 = lefts[std::size_t(c - 1)], x1 = lefts[std::size_t(c)];
            // Each line once: cells draw their right and bottom lines, and a left or top line only where
            // no cell on this page draws it.
            if (c == 1 && s.edge(r, c, border::Left)) painter.drawLine(QPointF(x0, y0), QPointF(x0, y1));
            if (c == b.column + b.columns - 1 && s.edge(r, c, border::Right))
                painter.drawLine(QPointF(x1, y0), QPointF(x1, y1));
            const bool firstHere = i == 0 || rows.rows[i - 1] != r - 1;
            if (firstHere && s.edge(r, c, border::Top)) painter.drawLine(QPointF(x0, y0), QPointF(x1, y0));
            const bool lastHere = i + 1 == rows.rows.size() || rows.rows[i + 1] != r + 1;
            if ((r == b.row + b.rows - 1 || lastHere) && s.edge(r, c, border::Bottom))
                painter.drawLine(QPointF(x0, y1), QPointF(x1, y1));
        }
    }
    drawPageNumber(painter, table, setup, page, int(pages.size()));
}

} // namespace report
