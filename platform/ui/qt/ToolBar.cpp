#include "ToolBar.h"

#include "forms/Keyboard.h"
#include "forms/PictureGroup.h"

#include <QAction>

namespace qtforms {

ToolBar::ToolBar(const Context& c) : ControlBase(c, new QToolBar(c.parent)) {
    live()->setMovable(false);
    live()->setFloatable(false);
    live()->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

QIcon ToolBar::picture(int number) const {
    return number >= 0 && number < int(pictures_.size()) ? pictures_[number] : QIcon();
}

void ToolBar::clicked(const QAction* action) {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].action == action) return raise(onButtonClick, int(i));
}

int ToolBar::addButton(const forms::ToolButton& b) {
    if (!live()) return -1;
    QAction* action =
        b.separator ? live()->addSeparator() : live()->addAction(picture(b.picture), qs(b.text));
    if (!b.separator) {
        action->setToolTip(qs(forms::keyboard::tooltip(b.tooltip.empty() ? b.text : b.tooltip, b.shortcut)));
        // Reachable with Tab, pressed with Space, as the toolbar's buttons should be.
        if (QWidget* button = live()->widgetForAction(action)) button->setFocusPolicy(Qt::TabFocus);
    }
    QObject::connect(action, &QAction::triggered, context(), [this, action] { clicked(action); });
    buttons_.push_back({b, action});
    return int(buttons_.size()) - 1;
}

void ToolBar::removeButton(int index) {
    if (!valid(index)) return;
    QAction* action = buttons_[index].action;
    buttons_.erase(buttons_.begin() + index);
    live()->removeAction(action);
    delete action;
}

std::vector<QWidget*> ToolBar::focusWidgets() const {
    std::vector<QWidget*> out;
    for (const Entry& e : buttons_)
        if (QWidget* w = live() && !e.button.separator ? live()->widgetForAction(e.action) : nullptr)
            out.push_back(w);
    return out;
}

forms::ToolButton ToolBar::button(int index) const {
    return valid(index) ? buttons_[index].button : forms::ToolButton{};
}

bool ToolBar::buttonVisible(int index) const {
    return valid(index) && buttons_[index].action->isVisible();
}

void ToolBar::setButtonVisible(int index, bool v) {
    if (valid(index)) buttons_[index].action->setVisible(v);
}

void ToolBar::setListStyle(bool on) {
    if (live()) live()->setToolButtonStyle(on ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextUnderIcon);
}

bool ToolBar::listStyle() const {
    return live() && live()->toolButtonStyle() == Qt::ToolButtonTextBesideIcon;
}

void ToolBar::setPictureGroup(const std::string& group) {
    if (!live()) return;
    pictures_.clear();
    const auto pngs = forms::parsePictureGroup(group).value_or(std::vector<std::string>{});
    for (const std::string& png : pngs)
        pictures_.push_back(QIcon(pixmapFrom(png)));
    if (!pngs.empty())
        if (const QPixmap first = pixmapFrom(pngs.front()); !first.isNull())
            live()->setIconSize(first.size());
    for (const Entry& e : buttons_)
        if (!e.button.separator) e.action->setIcon(picture(e.button.picture));
}

} // namespace qtforms
