#include "CheckListBox.h"

namespace qtforms {

CheckListBox::CheckListBox(const Context& c) : ControlBase(c, new QListWidget(c.parent)) {
    live()->setSelectionMode(QAbstractItemView::SingleSelection);
    live()->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(live(), &QListWidget::customContextMenuRequested, context(), [this](const QPoint& at) {
        if (QListWidgetItem* under = live()->itemAt(at)) live()->setCurrentItem(under);
        raise(onRightClick);
    });
}

QListWidgetItem* CheckListBox::item(int index) const {
    return live() && index >= 0 ? live()->item(index) : nullptr;
}

int CheckListBox::count() const {
    return live() ? live()->count() : 0;
}

int CheckListBox::addItem(std::string_view t) {
    if (!live()) return -1;
    auto* added = new QListWidgetItem(qs(t), live());
    added->setFlags(added->flags() | Qt::ItemIsUserCheckable);
    added->setCheckState(Qt::Unchecked);
    return live()->count() - 1;
}

std::string CheckListBox::itemText(int index) const {
    QListWidgetItem* i = item(index);
    return i ? utf8(i->text()) : std::string();
}

bool CheckListBox::checked(int index) const {
    QListWidgetItem* i = item(index);
    return i && i->checkState() == Qt::Checked;
}

void CheckListBox::setChecked(int index, bool c) {
    if (QListWidgetItem* i = item(index)) i->setCheckState(c ? Qt::Checked : Qt::Unchecked);
}

void CheckListBox::clear() {
    if (live()) live()->clear();
}

int CheckListBox::currentIndex() const {
    return live() ? live()->currentRow() : -1;
}

void CheckListBox::setCurrentIndex(int index) {
    if (live()) live()->setCurrentRow(index >= 0 && index < live()->count() ? index : -1);
}

} // namespace qtforms
