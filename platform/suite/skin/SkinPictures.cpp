// Draws the stand-in skin into a folder: the picture strip (strip.png) and the picture groups of the
// toolbar (32 x 32), the tree (16 x 16) and the image buttons (80 x 20, three states per button).
#include "forms/PictureGroup.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using Draw = std::function<void(QPainter&)>;

std::string png(int width, int height, const Draw& draw) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

QColor hue(int degrees, int saturation = 150, int value = 210) {
    return QColor::fromHsv(degrees % 360, saturation, value);
}

QPen outline(const QColor& c, qreal width = 1.5) {
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet of paper with a folded corner and text lines; the box is the sheet's outer edge.
void sheet(QPainter& p, QRectF box) {
    QPainterPath page;
    const qreal fold = box.width() * 0.3;
    page.moveTo(box.topLeft());
    page.lineTo(box.right() - fold, box.top());
    page.lineTo(box.right(), box.top() + fold);
    page.lineTo(box.bottomRight());
    page.lineTo(box.bottomLeft());
    page.closeSubpath();
    p.setPen(outline(QColor(90, 100, 120), 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.setPen(outline(QColor(150, 165, 190), 1));
    for (qreal y = box.top() + fold + 2; y < box.bottom() - 2; y += box.height() / 6)
        p.drawLine(QPointF(box.left() + 3, y), QPointF(box.right() - 3, y));
}

void arrow(QPainter& p, QPointF from, QPointF to, const QColor& c, qreal width) {
    p.setPen(outline(c, width));
    p.drawLine(from, to);
    const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF n(-d.y(), d.x());
    const qreal head = width * 2.2;
    QPolygonF tip({to + d * head * 0.6, to - d * head + n * head, to - d * head - n * head});
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(tip);
}

void disc(QPainter& p, QRectF box, const QColor& c) {
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, c.lighter(140));
    g.setColorAt(1, c.darker(115));
    p.setPen(outline(c.darker(150), 1));
    p.setBrush(g);
    p.drawEllipse(box);
}

// Toolbar pictures with a meaning in the task centre; the others are plain coloured tiles.
void helpIcon(QPainter& p) {
    disc(p, {3, 3, 26, 26}, QColor(40, 110, 200));
    QPainterPath q;
    q.moveTo(11.5, 12.5);
    q.cubicTo(11.5, 6.5, 20.5, 6.5, 20.5, 12);
    q.cubicTo(20.5, 15.5, 16, 15.5, 16, 19.5);
    p.setPen(outline(Qt::white, 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(q);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 24), 2, 2);
}

void printerIcon(QPainter& p) {
    sheet(p, {9, 3, 14, 12});
    p.setPen(outline(QColor(70, 75, 85), 1));
    QLinearGradient g(0, 13, 0, 25);
    g.setColorAt(0, QColor(200, 205, 215));
    g.setColorAt(1, QColor(130, 135, 150));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(3, 13, 26, 12), 3, 3);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 21, 14, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 190, 90));
    p.drawEllipse(QPointF(25, 17), 1.5, 1.5);
}

void aboutIcon(QPainter& p) {
    disc(p, {3, 3, 26, 26}, QColor(30, 150, 170));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 9.5), 2.2, 2.2);
    p.drawRoundedRect(QRectF(14, 13, 4, 11), 1.5, 1.5);
}

void exitIcon(QPainter& p) {
    p.setPen(outline(QColor(90, 60, 30), 1));
    QLinearGradient g(4, 0, 18, 0);
    g.setColorAt(0, QColor(190, 130, 70));
    g.setColorAt(1, QColor(140, 90, 45));
    p.setBrush(g);
    p.drawRect(QRectF(4, 3, 14, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 220, 120));
    p.drawEllipse(QPointF(15, 16), 1.4, 1.4);
    arrow(p, {14, 16}, {26, 16}, QColor(200, 40, 40), 3);
}

void viewIcon(QPainter& p) {
    sheet(p, {4, 3, 18, 24});
    p.setPen(outline(QColor(60, 60, 70), 3.5));
    p.drawLine(QPointF(21, 21), QPointF(28, 28));
    p.setPen(outline(QColor(50, 90, 160), 2));
    p.setBrush(QColor(190, 220, 255, 200));
    p.drawEllipse(QPointF(17, 16), 6, 6);
}

void refreshIcon(QPainter& p) {
    const QColor green(40, 150, 70);
    p.setPen(outline(green, 3));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(6, 6, 20, 20), 30 * 16, 150 * 16);
    p.drawArc(QRectF(6, 6, 20, 20), 210 * 16, 150 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    p.drawPolygon(QPolygonF({QPointF(26, 6), QPointF(27, 15), QPointF(19, 12)}));
    p.drawPolygon(QPolygonF({QPointF(6, 26), QPointF(5, 17), QPointF(13, 20)}));
}

void issueIcon(QPainter& p) {
    sheet(p, {3, 4, 18, 24});
    arrow(p, {14, 22}, {27, 9}, QColor(230, 120, 20), 3);
}

void tile(QPainter& p, int n) {
    const QColor c = hue(n * 47);
    QLinearGradient g(0, 4, 0, 28);
    g.setColorAt(0, c.lighter(130));
    g.setColorAt(1, c.darker(110));
    p.setPen(outline(c.darker(150), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 210));
    switch (n % 4) {
    case 0:
        p.drawEllipse(QPointF(16, 16), 5, 5);
        break;
    case 1:
        p.drawPolygon(QPolygonF({QPointF(16, 9), QPointF(23, 16), QPointF(16, 23), QPointF(9, 16)}));
        break;
    case 2:
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(10, 10 + i * 5, 12, 2.5));
        break;
    default:
        p.drawRect(QRectF(14.5, 9, 3, 14));
        p.drawRect(QRectF(9, 14.5, 14, 3));
    }
}

std::vector<std::string> toolbarPictures() {
    std::vector<std::string> pictures;
    for (int n = 0; n < 80; ++n) {
        Draw draw = [n](QPainter& p) { tile(p, n); };
        switch (n) {
        case 0:
            draw = helpIcon;
            break;
        case 3:
            draw = printerIcon;
            break;
        case 4:
            draw = aboutIcon;
            break;
        case 9:
            draw = exitIcon;
            break;
        case 71:
            draw = viewIcon;
            break;
        case 72:
            draw = refreshIcon;
            break;
        case 73:
            draw = issueIcon;
            break;
        }
        pictures.push_back(png(32, 32, draw));
    }
    return pictures;
}

void folder(QPainter& p, bool open) {
    p.setPen(outline(QColor(150, 110, 20), 1));
    p.setBrush(QColor(240, 200, 90));
    p.drawRect(QRectF(1.5, 3.5, 6, 3));
    p.drawRect(QRectF(1.5, 5.5, 13, 9));
    if (open) {
        p.setBrush(QColor(255, 225, 130));
        p.drawPolygon(
            QPolygonF({QPointF(3.5, 8.5), QPointF(15.5, 8.5), QPointF(13.5, 14.5), QPointF(1.5, 14.5)}));
    }
}

void envelope(QPainter& p, const QColor& mark) {
    p.setPen(outline(QColor(90, 100, 120), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 3.5, 13, 9));
    p.drawPolyline(QPolygonF({QPointF(1.5, 3.5), QPointF(8, 9), QPointF(14.5, 3.5)}));
    if (mark.isValid()) {
        p.setPen(Qt::NoPen);
        p.setBrush(mark);
        p.drawEllipse(QPointF(12.5, 12.5), 3, 3);
    }
}

std::vector<std::string> treePictures() {
    std::vector<Draw> draws = {
        [](QPainter& p) {
            p.setPen(outline(QColor(40, 80, 150), 1));
            p.setBrush(QColor(120, 170, 230));
            p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
            p.setPen(outline(Qt::white, 1));
            p.drawLine(QPointF(8, 3), QPointF(8, 13));
            p.drawLine(QPointF(3, 8), QPointF(13, 8));
        },
        [](QPainter& p) { folder(p, false); },
        [](QPainter& p) { folder(p, true); },
        [](QPainter& p) {
            sheet(p, {3, 1.5, 10, 13});
        },
        [](QPainter& p) { envelope(p, QColor()); },
        [](QPainter& p) { envelope(p, QColor(40, 150, 70)); },
        [](QPainter& p) { envelope(p, QColor(230, 150, 20)); },
    };
    // State marks: one coloured dot per assignment state.
    for (int h : {210, 40, 60, 280, 120, 20, 0, 300})
        draws.push_back([h](QPainter& p) { disc(p, {3, 3, 10, 10}, hue(h, 180, 220)); });
    std::vector<std::string> pictures;
    for (const auto& d : draws)
        pictures.push_back(png(16, 16, d));
    return pictures;
}

// One button face: normal is a soft gradient, mouse-over brighter with a strong border, pressed
// darker and sunken.
void buttonFace(QPainter& p, const QColor& c, int state) {
    const QRectF box(0.5, 0.5, 79, 19);
    QLinearGradient g(0, 0, 0, 20);
    if (state == 0) {
        g.setColorAt(0, c.lighter(170));
        g.setColorAt(1, c.lighter(115));
    } else if (state == 1) {
        g.setColorAt(0, c.lighter(190));
        g.setColorAt(0.5, c.lighter(150));
        g.setColorAt(1, c.lighter(125));
    } else {
        g.setColorAt(0, c.darker(125));
        g.setColorAt(1, c.lighter(105));
    }
    p.setBrush(g);
    p.setPen(
        outline(state == 1 ? QColor(255, 170, 40) : c.darker(state == 2 ? 170 : 135), state == 1 ? 2 : 1));
    p.drawRoundedRect(box, 4, 4);
    if (state == 2) {
        p.setPen(outline(QColor(0, 0, 0, 60), 1));
        p.drawLine(QPointF(3, 2), QPointF(77, 2));
    } else {
        p.setPen(outline(QColor(255, 255, 255, 150), 1));
        p.drawLine(QPointF(4, 2.5), QPointF(76, 2.5));
    }
}

// Three states per button for every picture number the module's windows ask for (up to 122).
std::vector<std::string> buttonPictures() {
    std::vector<std::string> pictures;
    for (int n = 0; n < 126; ++n) {
        const QColor c = hue(200 + (n / 3) * 23, 120, 200);
        pictures.push_back(png(80, 20, [&](QPainter& p) { buttonFace(p, c, n % 3); }));
    }
    return pictures;
}

void strip(QPainter& p) {
    QLinearGradient g(0, 0, 800, 0);
    g.setColorAt(0, QColor(20, 60, 130));
    g.setColorAt(0.6, QColor(60, 120, 200));
    g.setColorAt(1, QColor(170, 205, 240));
    p.fillRect(QRectF(0, 0, 800, 60), g);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        p.setBrush(QColor(255, 255, 255, 18 + i * 6));
        p.drawEllipse(QPointF(520 + i * 50, 30 + (i % 2 ? 12 : -12)), 40 - i * 4, 40 - i * 4);
    }
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawRect(QRectF(0, 56, 800, 4));
}

bool write(const QString& path, const std::string& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) &&
           f.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: skin_pictures FOLDER\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path())) return 1;
    const bool ok = write(dir.filePath("strip.png"), png(800, 60, strip)) &&
                    write(dir.filePath("toolbar.pgrp"), forms::makePictureGroup(toolbarPictures())) &&
                    write(dir.filePath("tree.pgrp"), forms::makePictureGroup(treePictures())) &&
                    write(dir.filePath("buttons.pgrp"), forms::makePictureGroup(buttonPictures()));
    if (!ok) std::fprintf(stderr, "skin_pictures: cannot write into %s\n", argv[1]);
    return ok ? 0 : 1;
}
