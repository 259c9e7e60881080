#include "CellText.h"

#include "PagePlan.h"
#include "QtRuntime.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

constexpr double padding = textPadding;

Qt::Alignment horizontal(int code) {
    switch (code & 3) {
    case 1:
        return Qt::AlignHCenter;
    case 2:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

QFont cellFont(const Cell& cell, double scale) {
    QFont font(QString::fromStdString(cell.fontName));
    font.setPixelSize(std::max(1, int(cell.fontSize * scale + 0.5)));
    font.setBold(cell.bold);
    return font;
}

QString cellText(const Cell& cell) {
    QString text = QString::fromStdString(cell.text);
    text.remove(QLatin1Char('\r'));
    return text;
}

// Lays the text out in lines no wider than width, breaking between words, or anywhere in a word
// that is wider than a line; the height of all lines.
double layOut(QTextLayout& layout, double width, Qt::Alignment align) {
    QTextOption option(align);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(width, 1.0));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

} // namespace

QColor toQColor(Color c) {
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}

void drawCellText(QPainter& painter, const Cell& cell, const QRectF& rect, double scale) {
    if (cell.text.empty() || cell.fontSize <= 0) return;
    QFont font = cellFont(cell, scale);
    QString text = cellText(cell);
    const QRectF inner = rect.adjusted(padding * scale, 0, -padding * scale, 0);
    const Qt::Alignment align = horizontal(cell.alignment);
    const Qt::Alignment vertical = (cell.alignment & 4) ? Qt::AlignVCenter : Qt::AlignTop;
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setPen(toQColor(cell.textColor));
    if (cell.overflow == Overflow::Wrap) {
        QTextLayout layout(text, font);
        const double height = layOut(layout, inner.width() / measureSlack, align);
        const double top = vertical == Qt::AlignVCenter ? inner.top() + (inner.height() - height) / 2
                                                        : inner.top() + wrapPadding * scale;
        layout.draw(&painter, QPointF(inner.left() + (inner.width() - inner.width() / measureSlack) / 2,
                                      std::max(top, inner.top())));
        painter.restore();
        return;
    }
    const double advance = QFontMetricsF(font).horizontalAdvance(text) * measureSlack;
    if (advance > inner.width() && !text.contains(QLatin1Char('\n'))) {
        if (cell.overflow == Overflow::Shrink)
            font.setPixelSize(std::max(1, int(std::floor(font.pixelSize() * inner.width() / advance))));
        else if (cell.overflow == Overflow::Ellipsis)
            text = QFontMetricsF(font).elidedText(text, Qt::ElideRight, inner.width() / measureSlack);
    }
    painter.setFont(font);
    const int wrap = text.contains(QLatin1Char('\n')) ? int(Qt::TextWordWrap) : 0;
    painter.drawText(inner, int(align | vertical) | wrap, text);
    painter.restore();
}

double wrappedHeight(const Cell& cell, double width) {
    if (cell.text.empty() || cell.fontSize <= 0 || !ensureGuiApplication()) return 0;
    const QFont font = cellFont(cell, 1);
    const QString text = cellText(cell);
    // Most texts fit on one line, as the row's own height allows for: no layout needed for them.
    const QFontMetricsF metrics(font);
    if (!text.contains(QLatin1Char('\n')) &&
        metrics.horizontalAdvance(text) * measureSlack <= width - 2 * padding)
        return 0;
    QTextLayout layout(text, font);
    return layOut(layout, (width - 2 * padding) / measureSlack, horizontal(cell.alignment)) + 2 * wrapPadding;
}

} // namespace report
