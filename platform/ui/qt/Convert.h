// Conversions between the forms layer's plain values and Qt's.
#pragma once

#include "forms/Forms.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QRect>
#include <QString>

class QWidget;

namespace qtforms {

inline QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}
inline std::string utf8(const QString& s) {
    return s.toStdString();
}

inline QColor toQColor(forms::Color c) {
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}
inline forms::Color toColor(const QColor& c) {
    return forms::rgb(c.red(), c.green(), c.blue());
}

inline QRect toQRect(const forms::Rect& r) {
    return QRect(r.left, r.top, r.width, r.height);
}
inline forms::Rect toRect(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

// Fonts are sized as on a 96-dpi desktop, so text fits the design geometry whatever the screen.
QFont toQFont(const forms::Font&);
forms::Font toFont(const QFont&, forms::Color color);
// The font of a form: its control's own family, else the design default.
QFont formFont(std::string_view family);

// An image file's contents (PNG) as a pixmap; a null pixmap when the bytes are no image.
QPixmap pixmapFrom(const std::string& bytes);

void setPaletteColor(QWidget&, QPalette::ColorRole, const QColor&);

} // namespace qtforms
