#include "ColorPicker.h"

#include <QColorDialog>
#include <QPainter>

namespace qtforms {

ColorPicker::ColorPicker(const Context& c) : ControlBase(c, new QToolButton(c.parent)) {
    setColor(color_);
    QObject::connect(live(), &QToolButton::clicked, context(), [this] { choose(); });
}

void ColorPicker::setColor(forms::Color c) {
    color_ = c;
    if (!live()) return;
    QPixmap swatch(live()->size().expandedTo(QSize(8, 8)));
    swatch.fill(toQColor(c));
    QPainter(&swatch).drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    live()->setIconSize((live()->size() - QSize(8, 8)).expandedTo(QSize(4, 4)));
    live()->setIcon(QIcon(swatch));
}

void ColorPicker::choose() {
    const QColor chosen = QColorDialog::getColor(toQColor(color_), live());
    if (!chosen.isValid() || toColor(chosen) == color_) return;
    setColor(toColor(chosen));
    raise(onChanged);
}

} // namespace qtforms
