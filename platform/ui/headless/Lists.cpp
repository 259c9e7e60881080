// The item-holding controls: report list view, tree view, check list box.
#include "Controls.h"

namespace headless::detail {

namespace {

using forms::ControlSpec;
using forms::Window;

class ListView : public ControlImpl<forms::ListView> {
  public:
    using ControlImpl::ControlImpl;

    int columnCount() const override { return int(columns_.size()); }
    int addColumn(std::string_view title, int width) override {
        columns_.push_back({std::string(title), width});
        return columnCount() - 1;
    }
    std::string columnTitle(int c) const override {
        return validColumn(c) ? columns_[c].title : std::string();
    }
    int columnWidth(int c) const override { return validColumn(c) ? columns_[c].width : 0; }
    void removeAllColumns() override { columns_.clear(); }

    int rowCount() const override { return int(rows_.size()); }
    int addRow(const std::vector<std::string>& cells) override {
        rows_.push_back({cells});
        return rowCount() - 1;
    }
    std::string cell(int r, int c) const override {
        if (!validRow(r) || c < 0 || c >= int(rows_[r].cells.size())) return {};
        return rows_[r].cells[c];
    }
    void setCell(int r, int c, std::string_view t) override {
        if (!validRow(r) || c < 0) return;
        auto& cells = rows_[r].cells;
        if (c >= int(cells.size())) cells.resize(c + 1);
        cells[c] = t;
    }
    std::intptr_t itemValue(int r) const override { return validRow(r) ? rows_[r].value : 0; }
    void setItemValue(int r, std::intptr_t v) override {
        if (validRow(r)) rows_[r].value = v;
    }
    void removeRow(int r) override {
        if (!validRow(r)) return;
        rows_.erase(rows_.begin() + r);
        if (current_ == r)
            current_ = -1;
        else if (current_ > r)
            --current_;
    }
    void removeAllRows() override {
        rows_.clear();
        current_ = -1;
    }
    int currentRow() const override { return current_; }
    void setCurrentRow(int r) override {
        if (r == -1 || validRow(r)) current_ = r;
    }
    bool rowChecked(int r) const override { return checkBoxes() && validRow(r) && rows_[r].checked; }
    void setRowChecked(int r, bool c) override {
        if (checkBoxes() && validRow(r)) rows_[r].checked = c;
    }
    void setGridLines(bool g) override { s_.look.gridLines = g; }
    void setFullRowSelect(bool f) override { s_.look.fullRowSelect = f; }
    bool hasCheckBoxes() const override { return checkBoxes(); }
    forms::Font font() const override { return s_.look.font.value_or(forms::Font{}); }
    void setRowTextColor(int r, std::optional<forms::Color> c) override {
        if (validRow(r)) rows_[r].textColor = c;
    }
    std::optional<forms::Color> rowTextColor(int r) const override {
        return validRow(r) ? rows_[r].textColor : std::nullopt;
    }

  private:
    struct Column {
        std::string title;
        int width;
    };
    struct Row {
        std::vector<std::string> cells;
        std::intptr_t value = 0;
        bool checked = false;
        std::optional<forms::Color> textColor{};
    };
    bool validColumn(int c) const { return c >= 0 && c < columnCount(); }
    bool validRow(int r) const { return r >= 0 && r < rowCount(); }
    bool checkBoxes() const { return s_.options & forms::CheckBoxes; }
    std::vector<Column> columns_;
    std::vector<Row> rows_;
    int current_ = -1;
};

class TreeView : public ControlImpl<forms::TreeView> {
  public:
    using ControlImpl::ControlImpl;

    void clear() override {
        nodes_.clear();
        roots_.clear();
        selected_ = -1;
    }
    // Node pictures are not drawn here.
    Node addNode(Node parent, std::string_view text, int) override {
        if (parent != -1 && !valid(parent)) return -1;
        Node n = nodeCount();
        nodes_.push_back({.parent = parent, .text = std::string(text)});
        (parent == -1 ? roots_ : nodes_[parent].children).push_back(n);
        return n;
    }
    int nodeCount() const override { return int(nodes_.size()); }
    Node nodeAt(int index) const override {
        if (index < 0 || index >= nodeCount()) return -1;
        std::vector<Node> order;
        appendInOrder(roots_, order);
        return order[index];
    }
    std::string nodeText(Node n) const override { return valid(n) ? nodes_[n].text : std::string(); }
    Node parentOf(Node n) const override { return valid(n) ? nodes_[n].parent : -1; }
    std::vector<Node> childrenOf(Node n) const override {
        if (n == -1) return roots_;
        return valid(n) ? nodes_[n].children : std::vector<Node>{};
    }
    std::intptr_t nodeValue(Node n) const override { return valid(n) ? nodes_[n].value : 0; }
    void setNodeValue(Node n, std::intptr_t v) override {
        if (valid(n)) nodes_[n].value = v;
    }
    bool nodeChecked(Node n) const override { return checkBoxes() && valid(n) && nodes_[n].checked; }
    void setNodeChecked(Node n, bool c) override {
        if (checkBoxes() && valid(n)) nodes_[n].checked = c;
    }
    Node selectedNode() const override { return selected_; }
    void selectNode(Node n) override {
        if ((n != -1 && !valid(n)) || n == selected_) return;
        selected_ = n;
        fire(onSelectionChanged);
    }
    void expandAll() override { s_.look.expanded = true; }
    void setPictureGroup(const std::string& group) override { s_.look.pictureGroup = group; }
    void setHasLines(bool l) override { s_.look.hasLines = l; }

  private:
    struct NodeData {
        Node parent = -1;
        std::string text;
        std::intptr_t value = 0;
        bool checked = false;
        std::vector<Node> children{};
    };
    bool valid(Node n) const { return n >= 0 && n < nodeCount(); }
    bool checkBoxes() const { return s_.options & forms::CheckBoxes; }
    void appendInOrder(const std::vector<Node>& level, std::vector<Node>& order) const {
        for (Node n : level) {
            order.push_back(n);
            appendInOrder(nodes_[n].children, order);
        }
    }
    std::vector<NodeData> nodes_;
    std::vector<Node> roots_;
    Node selected_ = -1;
};

class CheckListBox : public ControlImpl<forms::CheckListBox> {
  public:
    using ControlImpl::ControlImpl;
    int count() const override { return int(items_.size()); }
    int addItem(std::string_view t) override {
        items_.push_back({std::string(t)});
        return count() - 1;
    }
    std::string itemText(int i) const override { return valid(i) ? items_[i].text : std::string(); }
    bool checked(int i) const override { return valid(i) && items_[i].checked; }
    void setChecked(int i, bool c) override {
        if (valid(i)) items_[i].checked = c;
    }
    void clear() override {
        items_.clear();
        current_ = -1;
    }
    int currentIndex() const override { return current_; }
    void setCurrentIndex(int i) override {
        if (i == -1 || valid(i)) current_ = i;
    }

  private:
    struct Item {
        std::string text;
        bool checked = false;
    };
    bool valid(int i) const { return i >= 0 && i < count(); }
    std::vector<Item> items_;
    int current_ = -1;
};

} // namespace

std::unique_ptr<forms::Control> makeListView(Window& w, const ControlSpec& spec) {
    return std::make_unique<ListView>(w, spec);
}
std::unique_ptr<forms::Control> makeTreeView(Window& w, const ControlSpec& spec) {
    return std::make_unique<TreeView>(w, spec);
}
std::unique_ptr<forms::Control> makeCheckListBox(Window& w, const ControlSpec& spec) {
    return std::make_unique<CheckListBox>(w, spec);
}

} // namespace headless::detail
