// The small pictures of the four line styles, drawn here rather than shipped as files.
#include "QtRuntime.h"
#include "printing/components/Report.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace report {

std::string lineStylePicture(int style) {
    const auto rules = lineStyleRules(style);
    if (rules.empty() || !ensureGuiApplication()) return {};
    QImage image(lineStylePictureSize, lineStylePictureSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setPen(QColor(32, 32, 32));
        for (const PixelRule& r : rules)
            p.drawLine(r.x0, r.y0, r.x1, r.y1);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

} // namespace report
