#pragma once

#include "ControlBase.h"

#include <QIcon>
#include <QTreeWidget>

namespace qtforms {

// A tree whose nodes are numbered in the order they were added; the numbering restarts on clear.
// Selecting a node, by the user or by selectNode, raises onSelectionChanged when the selection changes.
class TreeView final : public ControlBase<forms::TreeView, QTreeWidget> {
  public:
    explicit TreeView(const Context&);

    void clear() override;
    Node addNode(Node parent, std::string_view text, int picture) override;
    int nodeCount() const override;
    Node nodeAt(int index) const override;
    std::string nodeText(Node) const override;
    Node parentOf(Node) const override;
    std::vector<Node> childrenOf(Node) const override;
    std::intptr_t nodeValue(Node) const override;
    void setNodeValue(Node, std::intptr_t) override;
    bool nodeChecked(Node) const override;
    void setNodeChecked(Node, bool) override;
    Node selectedNode() const override;
    void selectNode(Node) override;
    void expandAll() override;
    void setPictureGroup(const std::string& group) override;
    void setHasLines(bool) override;

  protected:
    QPalette::ColorRole backRole() const override { return QPalette::Base; }

  private:
    QTreeWidgetItem* item(Node) const;
    Node nodeOf(const QTreeWidgetItem*) const;
    QIcon picture(int number) const;
    bool checkBoxes_;
    std::vector<QTreeWidgetItem*> nodes_; // by node number
    std::vector<QIcon> pictures_;
};

} // namespace qtforms
