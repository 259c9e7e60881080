#include "CheckBox.h"

namespace qtforms {

CheckBox::CheckBox(const Context& c) : ControlBase(c, new QCheckBox(qs(c.spec.text), c.parent)) {
    QObject::connect(live(), &QCheckBox::clicked, context(), [this] { raise(onClick); });
}

std::string CheckBox::text() const {
    return live() ? utf8(live()->text()) : std::string();
}

void CheckBox::setText(std::string_view t) {
    if (live()) live()->setText(qs(t));
}

bool CheckBox::checked() const {
    return live() && live()->isChecked();
}

void CheckBox::setChecked(bool c) {
    if (live()) live()->setChecked(c);
}

} // namespace qtforms
