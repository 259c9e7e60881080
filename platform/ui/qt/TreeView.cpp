#include "TreeView.h"

#include "forms/PictureGroup.h"

#include <QTreeWidgetItemIterator>

namespace qtforms {

namespace {
constexpr int nodeRole = Qt::UserRole, valueRole = Qt::UserRole + 1, pictureRole = Qt::UserRole + 2;
}

TreeView::TreeView(const Context& c)
    : ControlBase(c, new QTreeWidget(c.parent)), checkBoxes_(c.spec.options & forms::CheckBoxes) {
    auto* tree = live();
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setIconSize(QSize(16, 16));
    QObject::connect(tree, &QTreeWidget::itemSelectionChanged, context(),
                     [this] { raise(onSelectionChanged); });
    QObject::connect(tree, &QTreeWidget::itemChanged, context(),
                     [this](QTreeWidgetItem* changed, int) { raise(onNodeChecked, nodeOf(changed)); });
}

QTreeWidgetItem* TreeView::item(Node n) const {
    return live() && n >= 0 && n < int(nodes_.size()) ? nodes_[n] : nullptr;
}

TreeView::Node TreeView::nodeOf(const QTreeWidgetItem* i) const {
    return i ? i->data(0, nodeRole).toInt() : -1;
}

QIcon TreeView::picture(int number) const {
    return number >= 0 && number < int(pictures_.size()) ? pictures_[number] : QIcon();
}

void TreeView::clear() {
    if (!live()) return;
    Quiet quiet(*this);
    live()->clear();
    nodes_.clear();
}

TreeView::Node TreeView::addNode(Node parent, std::string_view text, int pictureNumber) {
    auto* tree = live();
    if (!tree || (parent != -1 && !item(parent))) return -1;
    Quiet quiet(*this);
    auto* node = new QTreeWidgetItem(QStringList{qs(text)});
    const Node n = Node(nodes_.size());
    node->setData(0, nodeRole, n);
    node->setData(0, valueRole, qlonglong(0));
    node->setData(0, pictureRole, pictureNumber);
    node->setIcon(0, picture(pictureNumber));
    if (checkBoxes_) node->setCheckState(0, Qt::Unchecked);
    if (QTreeWidgetItem* above = item(parent))
        above->addChild(node);
    else
        tree->addTopLevelItem(node);
    nodes_.push_back(node);
    return n;
}

int TreeView::nodeCount() const {
    return live() ? int(nodes_.size()) : 0;
}

TreeView::Node TreeView::nodeAt(int index) const {
    if (!live() || index < 0) return -1;
    for (QTreeWidgetItemIterator it(live()); *it; ++it)
        if (index-- == 0) return nodeOf(*it);
    return -1;
}

std::string TreeView::nodeText(Node n) const {
    QTreeWidgetItem* i = item(n);
    return i ? utf8(i->text(0)) : std::string();
}

TreeView::Node TreeView::parentOf(Node n) const {
    QTreeWidgetItem* i = item(n);
    return i ? nodeOf(i->parent()) : -1;
}

std::vector<TreeView::Node> TreeView::childrenOf(Node n) const {
    std::vector<Node> children;
    if (!live()) return children;
    if (n == -1) {
        for (int k = 0; k < live()->topLevelItemCount(); ++k)
            children.push_back(nodeOf(live()->topLevelItem(k)));
    } else if (QTreeWidgetItem* i = item(n)) {
        for (int k = 0; k < i->childCount(); ++k)
            children.push_back(nodeOf(i->child(k)));
    }
    return children;
}

std::intptr_t TreeView::nodeValue(Node n) const {
    QTreeWidgetItem* i = item(n);
    return i ? std::intptr_t(i->data(0, valueRole).toLongLong()) : 0;
}

void TreeView::setNodeValue(Node n, std::intptr_t value) {
    Quiet quiet(*this);
    if (QTreeWidgetItem* i = item(n)) i->setData(0, valueRole, qlonglong(value));
}

bool TreeView::nodeChecked(Node n) const {
    QTreeWidgetItem* i = item(n);
    return i && i->checkState(0) == Qt::Checked;
}

void TreeView::setNodeChecked(Node n, bool c) {
    Quiet quiet(*this);
    if (QTreeWidgetItem* i = item(n); i && checkBoxes_) i->setCheckState(0, c ? Qt::Checked : Qt::Unchecked);
}

TreeView::Node TreeView::selectedNode() const {
    if (!live()) return -1;
    const auto selected = live()->selectedItems();
    return selected.isEmpty() ? -1 : nodeOf(selected.first());
}

void TreeView::selectNode(Node n) {
    auto* tree = live();
    if (!tree || (n != -1 && !item(n)) || n == selectedNode()) return;
    {
        Quiet quiet(*this);
        if (QTreeWidgetItem* i = item(n)) {
            tree->setCurrentItem(i);
            tree->scrollToItem(i);
        } else {
            tree->clearSelection();
            tree->setCurrentItem(nullptr);
        }
    }
    raise(onSelectionChanged);
}

void TreeView::expandAll() {
    if (live()) live()->expandAll();
}

void TreeView::setPictureGroup(const std::string& group) {
    if (!live()) return;
    pictures_.clear();
    for (const std::string& png : forms::parsePictureGroup(group).value_or(std::vector<std::string>{}))
        pictures_.push_back(QIcon(pixmapFrom(png)));
    Quiet quiet(*this);
    for (QTreeWidgetItem* i : nodes_)
        i->setIcon(0, picture(i->data(0, pictureRole).toInt()));
}

// Qt draws no connecting lines; the nearest it has is the branch marks at the roots.
void TreeView::setHasLines(bool on) {
    if (live()) live()->setRootIsDecorated(on);
}

} // namespace qtforms
