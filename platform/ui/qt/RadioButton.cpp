#include "RadioButton.h"

namespace qtforms {

RadioButton::RadioButton(const Context& c) : ControlBase(c, new QRadioButton(qs(c.spec.text), c.parent)) {
    live()->setIconSize(QSize(16, 16));
    QObject::connect(live(), &QRadioButton::clicked, context(), [this] { raise(onClick); });
}

std::string RadioButton::text() const {
    return live() ? utf8(live()->text()) : std::string();
}

void RadioButton::setText(std::string_view t) {
    if (live()) live()->setText(qs(t));
}

bool RadioButton::checked() const {
    return live() && live()->isChecked();
}

void RadioButton::setChecked(bool c) {
    auto* radio = live();
    if (!radio) return;
    // Qt refuses to clear the checked button of an exclusive group; the program may.
    radio->setAutoExclusive(c);
    radio->setChecked(c);
    radio->setAutoExclusive(true);
}

void RadioButton::setPicture(const std::string& png) {
    if (live()) live()->setIcon(QIcon(pixmapFrom(png)));
}

} // namespace qtforms
