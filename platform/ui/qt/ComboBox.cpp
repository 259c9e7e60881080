#include "ComboBox.h"

namespace qtforms {

ComboBox::ComboBox(const Context& c) : ControlBase(c, new QComboBox(c.parent)) {
    auto* combo = live();
    combo->setEditable(!(c.spec.options & forms::DropDownList));
    combo->setMaxVisibleItems(20);
    if (combo->isEditable()) combo->setEditText(qs(c.spec.text));
    QObject::connect(combo, &QComboBox::activated, context(), [this] { raise(onUserSelected); });
}

std::string ComboBox::text() const {
    return live() ? utf8(live()->currentText()) : std::string();
}

// Without an edit field the text can only be one of the items.
void ComboBox::setText(std::string_view t) {
    if (!live()) return;
    if (live()->isEditable())
        live()->setEditText(qs(t));
    else if (const int i = findExact(t); i >= 0)
        live()->setCurrentIndex(i);
}

int ComboBox::count() const {
    return live() ? live()->count() : 0;
}

std::string ComboBox::itemText(int index) const {
    return live() && index >= 0 && index < live()->count() ? utf8(live()->itemText(index)) : std::string();
}

int ComboBox::addItem(std::string_view t) {
    auto* combo = live();
    if (!combo) return -1;
    const int before = combo->currentIndex();
    const QString editText = combo->currentText();
    combo->addItem(qs(t));
    // Qt selects the first item added to an empty box; the forms layer leaves the selection alone.
    if (combo->currentIndex() != before) {
        combo->setCurrentIndex(before);
        if (combo->isEditable()) combo->setEditText(editText);
    }
    return combo->count() - 1;
}

void ComboBox::clear() {
    if (live()) live()->clear();
}

int ComboBox::currentIndex() const {
    return live() ? live()->currentIndex() : -1;
}

void ComboBox::setCurrentIndex(int index) {
    if (live()) live()->setCurrentIndex(index >= 0 && index < live()->count() ? index : -1);
}

} // namespace qtforms
