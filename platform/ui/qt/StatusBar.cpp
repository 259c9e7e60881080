#include "StatusBar.h"

#include <QHBoxLayout>

namespace qtforms {

StatusBar::StatusBar(const Context& c) : ControlBase(c, new QFrame(c.parent)) {
    auto* row = new QHBoxLayout(live());
    row->setContentsMargins(0, 2, 0, 0);
    row->setSpacing(2);
    row->addStretch(0);
    const QStringList texts = c.spec.text.empty() ? QStringList{} : qs(c.spec.text).split('\n');
    const int count = int(texts.size());
    setPartWidths(std::vector<int>(count, count ? c.spec.rect.width / count : 0));
    for (int i = 0; i < int(texts.size()); ++i)
        setPartText(i, utf8(texts[i]));
}

QLabel* StatusBar::part(int index) const {
    return live() && index >= 0 && index < int(parts_.size()) ? parts_[index] : nullptr;
}

// Parts beyond the new count disappear with their texts; a width below 0 takes the rest of the bar.
void StatusBar::setPartWidths(const std::vector<int>& widths) {
    if (!live()) return;
    auto* row = static_cast<QHBoxLayout*>(live()->layout());
    while (parts_.size() > widths.size()) {
        delete parts_.back();
        parts_.pop_back();
    }
    while (parts_.size() < widths.size()) {
        auto* label = new QLabel(live());
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setIndent(2);
        row->insertWidget(int(parts_.size()), label);
        parts_.push_back(label);
    }
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (widths[i] < 0) {
            parts_[i]->setMinimumWidth(0);
            parts_[i]->setMaximumWidth(QWIDGETSIZE_MAX);
            row->setStretchFactor(parts_[i], 1);
        } else {
            parts_[i]->setFixedWidth(widths[i]);
            row->setStretchFactor(parts_[i], 0);
        }
    }
}

int StatusBar::partCount() const {
    return live() ? int(parts_.size()) : 0;
}

std::string StatusBar::partText(int index) const {
    QLabel* p = part(index);
    return p ? utf8(p->text()) : std::string();
}

void StatusBar::setPartText(int index, std::string_view t) {
    if (QLabel* p = part(index)) p->setText(qs(t));
}

} // namespace qtforms
