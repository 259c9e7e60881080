#include "Convert.h"

#include <QWidget>

#include <cmath>

namespace qtforms {

namespace {
// Families to fall back on when the design family is missing, so Chinese text still renders.
const QStringList fallbackFamilies = {"SimSun", "WenQuanYi Micro Hei", "Noto Sans CJK SC"};

int pixelsFromPoints(double points) {
    return int(std::lround(points * 96.0 / 72.0));
}
} // namespace

QFont toQFont(const forms::Font& f) {
    QFont font;
    font.setFamilies(QStringList{qs(f.family)} + fallbackFamilies);
    font.setPixelSize(pixelsFromPoints(f.pointSize > 0 ? f.pointSize : 9));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    return font;
}

forms::Font toFont(const QFont& q, forms::Color color) {
    forms::Font f;
    f.family = utf8(q.family());
    f.pointSize = q.pixelSize() > 0 ? q.pixelSize() * 72.0 / 96.0 : q.pointSizeF();
    f.bold = q.bold();
    f.italic = q.italic();
    f.underline = q.underline();
    f.strikeOut = q.strikeOut();
    f.color = color;
    return f;
}

QFont formFont(std::string_view family) {
    forms::Font f;
    if (!family.empty()) f.family = std::string(family);
    return toQFont(f);
}

QPixmap pixmapFrom(const std::string& bytes) {
    QPixmap p;
    if (!bytes.empty()) p.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), uint(bytes.size()));
    return p;
}

void setPaletteColor(QWidget& w, QPalette::ColorRole role, const QColor& c) {
    QPalette p = w.palette();
    p.setColor(role, c);
    w.setPalette(p);
}

} // namespace qtforms
