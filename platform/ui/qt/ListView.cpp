#include "ListView.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace qtforms {

namespace {
constexpr int valueRole = Qt::UserRole;
// The row's own text colour (COLORREF), kept beside the brush that draws it.
constexpr int textColorRole = Qt::UserRole + 1;
} // namespace

// Draws the cell borders of a list with grid lines.
class GridLines final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    bool shown = false;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(p, option, index);
        if (!shown) return;
        p->save();
        p->setPen(option.palette.color(QPalette::Midlight));
        p->drawLine(option.rect.topRight(), option.rect.bottomRight());
        p->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        p->restore();
    }
};

ListView::ListView(const Context& c)
    : ControlBase(c, new QTreeWidget(c.parent)), checkBoxes_(c.spec.options & forms::CheckBoxes) {
    auto* view = live();
    view->setColumnCount(0);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->header()->setStretchLastSection(false);
    view->header()->setSectionsMovable(false);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    gridLines_ = new GridLines(view);
    view->setItemDelegate(gridLines_);

    QObject::connect(view, &QTreeWidget::itemSelectionChanged, context(),
                     [this] { raise(onSelectionChanged); });
    QObject::connect(view, &QTreeWidget::itemDoubleClicked, context(), [this] { raise(onDoubleClick); });
    // A right click selects the row under the mouse first, as a native list does.
    QObject::connect(view, &QTreeWidget::customContextMenuRequested, context(), [this](const QPoint& at) {
        if (QTreeWidgetItem* item = live()->itemAt(at)) live()->setCurrentItem(item);
        raise(onRightClick);
    });
}

QTreeWidgetItem* ListView::row(int index) const {
    return live() && index >= 0 ? live()->topLevelItem(index) : nullptr;
}

int ListView::columnCount() const {
    return live() ? live()->columnCount() : 0;
}

int ListView::addColumn(std::string_view title, int width) {
    auto* view = live();
    if (!view) return -1;
    const int column = view->columnCount();
    view->setColumnCount(column + 1);
    view->headerItem()->setText(column, qs(title));
    view->setColumnWidth(column, width);
    return column;
}

std::string ListView::columnTitle(int column) const {
    return column >= 0 && column < columnCount() ? utf8(live()->headerItem()->text(column)) : std::string();
}

int ListView::columnWidth(int column) const {
    return column >= 0 && column < columnCount() ? live()->columnWidth(column) : 0;
}

void ListView::removeAllColumns() {
    if (live()) live()->setColumnCount(0);
}

int ListView::rowCount() const {
    return live() ? live()->topLevelItemCount() : 0;
}

int ListView::addRow(const std::vector<std::string>& cells) {
    auto* view = live();
    if (!view) return -1;
    auto* item = new QTreeWidgetItem;
    for (std::size_t i = 0; i < cells.size(); ++i)
        item->setText(int(i), qs(cells[i]));
    item->setData(0, valueRole, qlonglong(0));
    if (checkBoxes_) item->setCheckState(0, Qt::Unchecked);
    view->addTopLevelItem(item);
    return view->topLevelItemCount() - 1;
}

std::string ListView::cell(int r, int column) const {
    QTreeWidgetItem* item = row(r);
    return item && column >= 0 ? utf8(item->text(column)) : std::string();
}

void ListView::setCell(int r, int column, std::string_view t) {
    if (QTreeWidgetItem* item = row(r); item && column >= 0) item->setText(column, qs(t));
}

std::intptr_t ListView::itemValue(int r) const {
    QTreeWidgetItem* item = row(r);
    return item ? std::intptr_t(item->data(0, valueRole).toLongLong()) : 0;
}

void ListView::setItemValue(int r, std::intptr_t value) {
    if (QTreeWidgetItem* item = row(r)) item->setData(0, valueRole, qlonglong(value));
}

// Removing the selected row leaves none selected, where Qt would select a neighbour.
void ListView::removeRow(int r) {
    QTreeWidgetItem* item = row(r);
    if (!item) return;
    Quiet quiet(*this);
    const bool wasSelected = item->isSelected();
    delete live()->takeTopLevelItem(r);
    if (wasSelected) live()->clearSelection();
}

void ListView::removeAllRows() {
    Quiet quiet(*this);
    if (live()) live()->clear();
}

int ListView::currentRow() const {
    if (!live()) return -1;
    const auto selected = live()->selectedItems();
    return selected.isEmpty() ? -1 : live()->indexOfTopLevelItem(selected.first());
}

void ListView::setCurrentRow(int r) {
    auto* view = live();
    if (!view) return;
    Quiet quiet(*this);
    if (QTreeWidgetItem* item = row(r)) {
        view->setCurrentItem(item);
        view->scrollToItem(item);
    } else {
        view->clearSelection();
        view->setCurrentItem(nullptr);
    }
}

bool ListView::rowChecked(int r) const {
    QTreeWidgetItem* item = row(r);
    return item && item->checkState(0) == Qt::Checked;
}

void ListView::setRowChecked(int r, bool c) {
    if (QTreeWidgetItem* item = row(r); item && checkBoxes_)
        item->setCheckState(0, c ? Qt::Checked : Qt::Unchecked);
}

forms::Font ListView::font() const {
    return live() ? toFont(live()->font(), 0) : forms::Font{};
}

void ListView::setGridLines(bool on) {
    if (!live()) return;
    gridLines_->shown = on;
    live()->viewport()->update();
}

void ListView::setFullRowSelect(bool on) {
    if (!live()) return;
    live()->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    live()->setAllColumnsShowFocus(on);
}

} // namespace qtforms

namespace qtforms {

void ListView::setRowTextColor(int r, std::optional<forms::Color> color) {
    QTreeWidgetItem* item = row(r);
    if (!item) return;
    item->setData(0, textColorRole, color ? QVariant(qulonglong(*color)) : QVariant());
    for (int column = 0; column < columnCount(); ++column)
        item->setForeground(column, color ? QBrush(toQColor(*color)) : QBrush());
}

std::optional<forms::Color> ListView::rowTextColor(int r) const {
    QTreeWidgetItem* item = row(r);
    if (!item) return std::nullopt;
    const QVariant color = item->data(0, textColorRole);
    if (!color.isValid()) return std::nullopt;
    return forms::Color(color.toULongLong());
}

} // namespace qtforms
