// The small pictures of the four line styles, drawn here rather than shipped as files.
#include "QtRuntime.h"
#include "printing/components/Report.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace report {

std::string lineStylePicture(int style) {
    if (style < 1 || style > 4 || !ensureGuiApplication()) return {};
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setPen(QColor(32, 32, 32));
        p.drawRect(1, 1, 13, 13); // frame, every style
        const bool horizontal = style == 1 || style == 3, vertical = style == 1 || style == 4;
        p.drawLine(1, 5, 14, 5); // the rule under the title row: every style has it
        if (horizontal) p.drawLine(1, 10, 14, 10);
        if (vertical) {
            p.drawLine(5, 1, 5, 14);
            p.drawLine(10, 1, 10, 14);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

} // namespace report
