#include "GroupBox.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace qtforms {

void CaptionedGroupBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // Styles take the caption colour from one or the other.
    if (captionColor.isValid()) {
        option.textColor = captionColor;
        option.palette.setColor(QPalette::WindowText, captionColor);
    }
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

GroupBox::GroupBox(const Context& c) : ControlBase(c, new CaptionedGroupBox(qs(c.spec.text), c.parent)) {}

std::string GroupBox::text() const {
    return live() ? utf8(live()->title()) : std::string();
}

void GroupBox::setText(std::string_view t) {
    if (live()) live()->setTitle(qs(t));
}

void GroupBox::setCaptionColor(forms::Color c) {
    if (!live()) return;
    live()->captionColor = toQColor(c);
    live()->update();
}

QWidget* GroupBox::childArea(int) {
    return live();
}

} // namespace qtforms
