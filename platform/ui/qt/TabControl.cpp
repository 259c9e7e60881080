#include "TabControl.h"

namespace qtforms {

TabControl::TabControl(const Context& c) : ControlBase(c, new QTabWidget(c.parent)) {
    for (const QString& title : qs(c.spec.text).split('\n'))
        live()->addTab(new QWidget, title);
    QObject::connect(live(), &QTabWidget::currentChanged, context(), [this] { raise(onPageChanged); });
}

std::string TabControl::text() const {
    QStringList titles;
    for (int i = 0; i < pageCount(); ++i)
        titles << live()->tabText(i);
    return utf8(titles.join('\n'));
}

void TabControl::setText(std::string_view t) {
    const QStringList titles = qs(t).split('\n');
    for (int i = 0; i < pageCount() && i < titles.size(); ++i)
        live()->setTabText(i, titles[i]);
}

int TabControl::pageCount() const {
    return live() ? live()->count() : 0;
}

int TabControl::currentPage() const {
    return live() ? live()->currentIndex() : -1;
}

void TabControl::setCurrentPage(int page) {
    if (!live() || page < 0 || page >= pageCount() || page == currentPage()) return;
    {
        Quiet quiet(*this);
        live()->setCurrentIndex(page);
    }
    raise(onPageChanged);
}

// A control on no particular page sits over all of them.
QWidget* TabControl::childArea(int page) {
    if (!live()) return nullptr;
    return page < 0 ? live() : live()->widget(page);
}

} // namespace qtforms
