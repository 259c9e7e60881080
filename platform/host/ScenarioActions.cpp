#include "ScenarioActions.h"

#include "forms/Dialogs.h"

#include <exception>
#include <utility>

namespace scenario {

namespace {

using forms::Control;
using forms::Window;

// Ends an action with the reason why it cannot be done.
struct Refusal {
    std::string reason;
};

std::string quoted(std::string_view text) {
    return "«" + std::string(text) + "»";
}

template <class T> T& find(Window& w, const std::string& name, const char* kind) {
    Control* c = w.find(name);
    if (!c) throw Refusal{"window " + quoted(w.formName()) + " has no control " + name};
    T* t = dynamic_cast<T*>(c);
    if (!t) throw Refusal{name + " is not " + kind};
    return *t;
}

void expectText(const Statement& s, const std::string& what, const std::string& actual) {
    if (!textMatches(s, actual))
        throw Refusal{what + " shows " + quoted(actual) + ", expected " + quoted(s.text)};
}

int rowIndex(forms::ListView& list, const RowRef& r, const std::string& name) {
    if (r.byValue) {
        for (int i = 0; i < list.rowCount(); ++i)
            if (list.itemValue(i) == r.number) return i;
        throw Refusal{name + " has no row with item value " + std::to_string(r.number)};
    }
    if (r.number > list.rowCount())
        throw Refusal{name + " has " + std::to_string(list.rowCount()) + " rows, no row " +
                      std::to_string(r.number)};
    return int(r.number - 1);
}

int rowIndex(forms::ListView& list, const std::string& text, const std::string& name) {
    const auto r = parseRow(text);
    if (!r) throw Refusal{"name a row of " + name + " by its number from 1 or as 'value <item value>'"};
    return rowIndex(list, *r, name);
}

forms::TreeView::Node node(forms::TreeView& tree, const std::string& text, const std::string& name) {
    for (int i = 0; i < tree.nodeCount(); ++i)
        if (tree.nodeText(tree.nodeAt(i)) == text) return tree.nodeAt(i);
    throw Refusal{name + " has no node " + quoted(text)};
}

int checkListItem(forms::CheckListBox& box, const std::string& text, const std::string& name) {
    for (int i = 0; i < box.count(); ++i)
        if (box.itemText(i) == text) return i;
    throw Refusal{name + " has no item " + quoted(text)};
}

int toolButton(forms::ToolBar& bar, const std::string& text, const std::string& name) {
    for (int i = 0; i < bar.buttonCount(); ++i)
        if (!bar.button(i).separator && bar.button(i).text == text) return i;
    throw Refusal{name + " has no button " + quoted(text)};
}

// The path of a node from the root, as the actions name it.
std::string nodePath(forms::TreeView& tree, forms::TreeView::Node n) {
    std::string path = tree.nodeText(n);
    for (auto p = tree.parentOf(n); p != -1; p = tree.parentOf(p))
        path = tree.nodeText(p) + "/" + path;
    return path;
}

// Ticks or unticks the check box itself, or an item of a list, tree or check list box.
void tick(const Statement& s, Window& w, bool want, ui::UserActions& act) {
    Control& c = find<Control>(w, s.control, "a control");
    if (!s.hasText) {
        auto* box = dynamic_cast<forms::CheckBox*>(&c);
        if (!box) throw Refusal{s.control + " is not a check box"};
        if (!want && dynamic_cast<forms::RadioButton*>(box))
            throw Refusal{s.control + " is a radio button: tick another one instead"};
        if (box->checked() != want) act.click(w, s.control);
    } else if (auto* list = dynamic_cast<forms::ListView*>(&c)) {
        act.checkRow(w, s.control, rowIndex(*list, s.text, s.control), want);
    } else if (auto* tree = dynamic_cast<forms::TreeView*>(&c)) {
        const auto n = node(*tree, s.text, s.control);
        if (tree->nodeChecked(n) != want) act.checkTreeNode(w, s.control, nodePath(*tree, n), want);
    } else if (auto* box = dynamic_cast<forms::CheckListBox*>(&c)) {
        act.checkItem(w, s.control, checkListItem(*box, s.text, s.control), want);
    } else {
        throw Refusal{s.control + " has no items to tick"};
    }
}

bool ticked(const Statement& s, Window& w) {
    if (!s.hasText) return find<forms::CheckBox>(w, s.control, "a check box").checked();
    Control& c = find<Control>(w, s.control, "a control");
    if (auto* list = dynamic_cast<forms::ListView*>(&c))
        return list->rowChecked(rowIndex(*list, s.text, s.control));
    if (auto* tree = dynamic_cast<forms::TreeView*>(&c))
        return tree->nodeChecked(node(*tree, s.text, s.control));
    if (auto* box = dynamic_cast<forms::CheckListBox*>(&c))
        return box->checked(checkListItem(*box, s.text, s.control));
    throw Refusal{s.control + " has no items to tick"};
}

bool visible(const Statement& s, Window& w) {
    if (!s.hasText) return find<Control>(w, s.control, "a control").visible();
    auto& bar = find<forms::ToolBar>(w, s.control, "a toolbar");
    return bar.buttonVisible(toolButton(bar, s.text, s.control));
}

int itemCount(const Statement& s, Window& w) {
    Control& c = find<Control>(w, s.control, "a control");
    if (auto* list = dynamic_cast<forms::ListView*>(&c)) return list->rowCount();
    if (auto* tree = dynamic_cast<forms::TreeView*>(&c)) return tree->nodeCount();
    if (auto* combo = dynamic_cast<forms::ComboBox*>(&c)) return combo->count();
    if (auto* box = dynamic_cast<forms::CheckListBox*>(&c)) return box->count();
    throw Refusal{s.control + " has no rows"};
}

int columnIndex(forms::ListView& list, const std::string& column, const std::string& name) {
    if (const auto r = parseRow(column); r && !r->byValue) {
        if (r->number > list.columnCount())
            throw Refusal{name + " has " + std::to_string(list.columnCount()) + " columns, no column " +
                          column};
        return int(r->number - 1);
    }
    for (int i = 0; i < list.columnCount(); ++i)
        if (list.columnTitle(i) == column) return i;
    throw Refusal{name + " has no column " + quoted(column)};
}

void checkSelected(const Statement& s, Window& w) {
    Control& c = find<Control>(w, s.control, "a control");
    const bool none = s.text == "none" && !s.literal;
    const std::string what = "the selection of " + s.control;
    if (auto* list = dynamic_cast<forms::ListView*>(&c)) {
        const int want = none ? -1 : rowIndex(*list, s.text, s.control);
        if (list->currentRow() != want)
            throw Refusal{
                what + " is " +
                (list->currentRow() < 0 ? "none" : "row " + std::to_string(list->currentRow() + 1))};
    } else if (auto* tree = dynamic_cast<forms::TreeView*>(&c)) {
        const auto n = tree->selectedNode();
        if (none ? n != -1 : n == -1)
            throw Refusal{what + " is " + (n == -1 ? "none" : quoted(tree->nodeText(n)))};
        if (!none) expectText(s, what, tree->nodeText(n));
    } else if (auto* combo = dynamic_cast<forms::ComboBox*>(&c)) {
        const int i = combo->currentIndex();
        if (none ? i != -1 : i == -1)
            throw Refusal{what + " is " + (i == -1 ? "none" : quoted(combo->itemText(i)))};
        if (!none) expectText(s, what, combo->itemText(i));
    } else {
        throw Refusal{s.control + " has nothing to select"};
    }
}

void run(const Statement& s, Window& w, ui::UserActions& act) {
    switch (s.verb) {
    case Verb::Click:
        act.click(w, s.control);
        break;
    case Verb::Toolbar:
        act.clickToolButton(w, s.control, s.text);
        break;
    case Verb::Type:
        act.type(w, s.control, s.text);
        break;
    case Verb::Tick:
    case Verb::Untick:
        tick(s, w, s.verb == Verb::Tick, act);
        break;
    case Verb::Date:
        act.pickDate(w, s.control, s.date);
        break;
    case Verb::Tree: {
        auto& tree = find<forms::TreeView>(w, s.control, "a tree view");
        const auto n = node(tree, s.text, s.control);
        for (int i = 0; i < tree.nodeCount(); ++i)
            if (tree.nodeAt(i) == n) act.selectTreeNodeAt(w, s.control, i);
        break;
    }
    case Verb::Row:
    case Verb::DoubleClick: {
        const int row = rowIndex(find<forms::ListView>(w, s.control, "a list view"), s.row, s.control);
        if (s.verb == Verb::Row)
            act.selectRow(w, s.control, row);
        else
            act.doubleClickRow(w, s.control, row);
        break;
    }
    case Verb::RightClick: {
        Control& c = find<Control>(w, s.control, "a control");
        int item = -1;
        if (auto* list = dynamic_cast<forms::ListView*>(&c); list && s.hasText)
            item = rowIndex(*list, s.text, s.control);
        else if (auto* box = dynamic_cast<forms::CheckListBox*>(&c); box && s.hasText)
            item = checkListItem(*box, s.text, s.control);
        act.rightClick(w, s.control, item);
        break;
    }
    case Verb::Choose:
        act.chooseComboItem(w, s.control, s.text);
        break;
    case Verb::Tab:
        act.choosePage(w, s.control, s.number - 1);
        break;
    case Verb::Drag:
        act.dragSplitter(w, s.control, s.number);
        break;
    case Verb::Close:
        act.closeBox(w);
        break;
    case Verb::CheckCaption:
        expectText(s, "the caption", w.text());
        break;
    case Verb::CheckText:
        expectText(s, s.control, find<Control>(w, s.control, "a control").text());
        break;
    case Verb::CheckEnabled:
    case Verb::CheckDisabled:
        if (find<Control>(w, s.control, "a control").enabled() != (s.verb == Verb::CheckEnabled))
            throw Refusal{s.control + (s.verb == Verb::CheckEnabled ? " is disabled" : " is enabled")};
        break;
    case Verb::CheckVisible:
    case Verb::CheckHidden:
        if (visible(s, w) != (s.verb == Verb::CheckVisible))
            throw Refusal{(s.hasText ? "the button " + quoted(s.text) + " of " + s.control : s.control) +
                          (s.verb == Verb::CheckVisible ? " is hidden" : " is visible")};
        break;
    case Verb::CheckTicked:
    case Verb::CheckUnticked:
        if (ticked(s, w) != (s.verb == Verb::CheckTicked))
            throw Refusal{s.control + (s.hasText ? " " + quoted(s.text) : "") +
                          (s.verb == Verb::CheckTicked ? " is not ticked" : " is ticked")};
        break;
    case Verb::CheckRows:
        if (const int n = itemCount(s, w); n != s.number)
            throw Refusal{s.control + " has " + std::to_string(n) + " rows, expected " +
                          std::to_string(s.number)};
        break;
    case Verb::CheckCell: {
        auto& list = find<forms::ListView>(w, s.control, "a list view");
        const int row = rowIndex(list, s.row, s.control);
        const int column = columnIndex(list, s.column, s.control);
        expectText(s, s.control + " row " + std::to_string(row + 1) + " column " + s.column,
                   list.cell(row, column));
        break;
    }
    case Verb::CheckColumn: {
        auto& list = find<forms::ListView>(w, s.control, "a list view");
        const int column = columnIndex(list, std::to_string(s.number), s.control);
        expectText(s, "the title of column " + std::to_string(s.number) + " of " + s.control,
                   list.columnTitle(column));
        break;
    }
    case Verb::CheckStatus: {
        auto& bar = find<forms::StatusBar>(w, s.control, "a status bar");
        if (s.number > bar.partCount())
            throw Refusal{s.control + " has " + std::to_string(bar.partCount()) + " parts, no part " +
                          std::to_string(s.number)};
        expectText(s, "part " + std::to_string(s.number) + " of " + s.control, bar.partText(s.number - 1));
        break;
    }
    case Verb::CheckSelected:
        checkSelected(s, w);
        break;
    case Verb::CheckColour: {
        auto& list = find<forms::ListView>(w, s.control, "a list view");
        const auto colour = list.rowTextColor(rowIndex(list, s.row, s.control));
        expectText(s, "the colour of " + s.control + " row " + std::to_string(s.row.number),
                   colour ? forms::colorText(*colour) : "none");
        break;
    }
    case Verb::CheckGeometry: {
        // The window itself by its form name, else one of its controls.
        const forms::Rect r =
            s.control == w.formName() ? w.rect() : find<Control>(w, s.control, "a control").rect();
        if (r != s.rect)
            throw Refusal{s.control + " lies at " + std::to_string(r.left) + " " + std::to_string(r.top) +
                          " " + std::to_string(r.width) + " " + std::to_string(r.height) + ", expected " +
                          std::to_string(s.rect.left) + " " + std::to_string(s.rect.top) + " " +
                          std::to_string(s.rect.width) + " " + std::to_string(s.rect.height)};
        break;
    }
    default:
        throw Refusal{"not an action"};
    }
}

} // namespace

std::optional<std::string> perform(const Statement& s, Window& w, ui::UserActions& actions) {
    try {
        run(s, w, actions);
        return std::nullopt;
    } catch (const Refusal& r) {
        return r.reason;
    } catch (const ui::ActionRefused& r) {
        return std::string("refused: ") + r.what();
    } catch (const std::exception& e) {
        return std::string("the window's code failed: ") + e.what();
    }
}

} // namespace scenario
