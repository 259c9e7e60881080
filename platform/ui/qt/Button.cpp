#include "Button.h"

namespace qtforms {

Button::Button(const Context& c) : ControlBase(c, new QPushButton(qs(c.spec.text), c.parent)) {
    live()->setAutoDefault(false);
    QObject::connect(live(), &QPushButton::clicked, context(), [this] { raise(onClick); });
}

std::string Button::text() const {
    return live() ? utf8(live()->text()) : std::string();
}

void Button::setText(std::string_view t) {
    if (live()) live()->setText(qs(t));
}

} // namespace qtforms
