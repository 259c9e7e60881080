#include "ImageButton.h"

#include "forms/Keyboard.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace qtforms {

ImageButtonWidget::ImageButtonWidget(QWidget* parent) : QAbstractButton(parent) {
    setAttribute(Qt::WA_Hover);
}

void ImageButtonWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const State state = isDown() ? Pressed : underMouse() ? Hover : Normal;
    const QPixmap& picture = pictures[state].isNull() ? pictures[Normal] : pictures[state];
    if (!picture.isNull()) {
        p.drawPixmap(rect(), picture);
    } else if (colors) {
        p.fillRect(rect(), (*colors)[state]);
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    } else {
        QStyleOptionButton option;
        option.initFrom(this);
        if (isDown()) option.state |= QStyle::State_Sunken;
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, &p, this);
    }
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    const int shift = state == Pressed ? 1 : 0;
    p.drawText(rect().translated(shift, shift), Qt::AlignCenter, text());
    // Drawn over any picture, so that the keyboard's place shows on every skin.
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

ImageButton::ImageButton(const Context& c) : ControlBase(c, new ImageButtonWidget(c.parent)), key_(c.key) {
    live()->setText(qs(c.spec.text));
    live()->setFocusPolicy(Qt::StrongFocus);
    showKey();
    QObject::connect(live(), &QAbstractButton::clicked, context(), [this] { raise(onClick); });
}

std::string ImageButton::text() const {
    return live() ? utf8(live()->text()) : std::string();
}

void ImageButton::setText(std::string_view t) {
    if (!live()) return;
    live()->setText(qs(t));
    showKey();
}

void ImageButton::showKey() {
    if (live() && !key_.empty()) live()->setToolTip(qs(forms::keyboard::tooltip(text(), key_)));
}

void ImageButton::setPictures(const std::string& normal, const std::string& hover,
                              const std::string& pressed) {
    if (!live()) return;
    live()->pictures = {pixmapFrom(normal), pixmapFrom(hover), pixmapFrom(pressed)};
    live()->update();
}

void ImageButton::setStateColors(forms::Color normal, forms::Color hover, forms::Color pressed) {
    if (!live()) return;
    live()->colors = std::array<QColor, 3>{toQColor(normal), toQColor(hover), toQColor(pressed)};
    live()->update();
}

} // namespace qtforms
