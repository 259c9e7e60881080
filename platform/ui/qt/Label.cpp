#include "Label.h"

namespace qtforms {

Label::Label(const Context& c) : ControlBase(c, new QLabel(qs(c.spec.text), c.parent)) {
    live()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

std::string Label::text() const {
    return live() ? utf8(live()->text()) : std::string();
}

void Label::setText(std::string_view t) {
    if (live()) live()->setText(qs(t));
}

void Label::setBackColor(forms::Color c) {
    if (kind() != forms::Kind::TransparentLabel) ControlBase::setBackColor(c);
}

} // namespace qtforms
