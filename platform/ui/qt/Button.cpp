#include "Button.h"

#include "forms/Keyboard.h"

namespace qtforms {

Button::Button(const Context& c) : ControlBase(c, new QPushButton(qs(c.spec.text), c.parent)), key_(c.key) {
    live()->setAutoDefault(false);
    showKey();
    QObject::connect(live(), &QPushButton::clicked, context(), [this] { raise(onClick); });
}

std::string Button::text() const {
    return live() ? utf8(live()->text()) : std::string();
}

void Button::setText(std::string_view t) {
    if (!live()) return;
    live()->setText(qs(t));
    showKey();
}

void Button::showKey() {
    if (live() && !key_.empty()) live()->setToolTip(qs(forms::keyboard::tooltip(text(), key_)));
}

} // namespace qtforms
