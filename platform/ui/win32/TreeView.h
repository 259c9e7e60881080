#pragma once

#include "ControlBase.h"
#include "ImageLists.h"
#include "Subclass.h"

#include <unordered_map>
#include <vector>

namespace win32forms {

// A SysTreeView32 whose nodes are numbered in the order they were added; the numbering restarts on
// clear. A node's value is its item's LPARAM. Selecting a node, by the user or by selectNode, raises
// onSelectionChanged; the user's ticking of a check box raises onNodeChecked.
class TreeView final : public ControlBase<forms::TreeView> {
  public:
    explicit TreeView(const Context&);
    ~TreeView() override;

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

  private:
    LRESULT notified(const NMHDR&) override;
    LRESULT watchInput(HWND, UINT, WPARAM, LPARAM);
    HTREEITEM item(Node) const;
    Node nodeOf(HTREEITEM) const;
    HTREEITEM inputTarget(UINT message, LPARAM) const;
    bool checked(HTREEITEM) const;

    std::vector<HTREEITEM> items_; // by node number
    std::unordered_map<HTREEITEM, Node> nodes_;
    ImageList pictures_;
    Subclass input_;
};

} // namespace win32forms
