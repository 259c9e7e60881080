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

// A control the user can reach: a user cannot click what he does not see or what is greyed out.
template <class T> T& usable(Window& w, const std::string& name, const char* kind) {
    T& t = find<T>(w, name, kind);
    if (!t.visible()) throw Refusal{name + " is hidden"};
    if (!t.enabled()) throw Refusal{name + " is disabled"};
    return t;
}

// Changes the state as the user's gesture does and fires its event exactly once, whether or not the
// backend fires it for a change made through the interface.
template <class Event, class Change, class... Args> void asUser(Event& event, Change change, Args... args) {
    Event handler = std::exchange(event, nullptr);
    change();
    event = handler;
    if (handler) handler(args...);
}

// Fires an event from a copy, so that a handler that replaces it runs to its end.
template <class Event, class... Args> void fire(const Event& event, Args... args) {
    if (Event handler = event) handler(args...);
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

// Ticks or unticks the check box itself, or an item of a list, tree or check list box.
void tick(const Statement& s, Window& w, bool want) {
    if (!s.hasText) {
        auto& box = usable<forms::CheckBox>(w, s.control, "a check box");
        if (!want && dynamic_cast<forms::RadioButton*>(&box))
            throw Refusal{s.control + " is a radio button: tick another one instead"};
        if (box.checked() != want) asUser(box.onClick, [&] { box.setChecked(want); });
        return;
    }
    Control& c = usable<Control>(w, s.control, "a control");
    if (auto* list = dynamic_cast<forms::ListView*>(&c)) {
        list->setRowChecked(rowIndex(*list, s.text, s.control), want);
    } else if (auto* tree = dynamic_cast<forms::TreeView*>(&c)) {
        const auto n = node(*tree, s.text, s.control);
        if (tree->nodeChecked(n) != want)
            asUser(
                tree->onNodeChecked, [&] { tree->setNodeChecked(n, want); }, n);
    } else if (auto* box = dynamic_cast<forms::CheckListBox*>(&c)) {
        box->setChecked(checkListItem(*box, s.text, s.control), want);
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

void run(const Statement& s, Window& w) {
    switch (s.verb) {
    case Verb::Click: {
        auto& button = usable<forms::Button>(w, s.control, "a button");
        if (auto* radio = dynamic_cast<forms::RadioButton*>(&button))
            asUser(button.onClick, [&] { radio->setChecked(true); });
        else if (auto* box = dynamic_cast<forms::CheckBox*>(&button))
            asUser(button.onClick, [&] { box->setChecked(!box->checked()); });
        else
            fire(button.onClick);
        break;
    }
    case Verb::Toolbar: {
        auto& bar = usable<forms::ToolBar>(w, s.control, "a toolbar");
        const int index = toolButton(bar, s.text, s.control);
        if (!bar.buttonVisible(index))
            throw Refusal{"the button " + quoted(s.text) + " of " + s.control + " is hidden"};
        fire(bar.onButtonClick, index);
        break;
    }
    case Verb::Type: {
        auto& edit = usable<forms::Edit>(w, s.control, "an edit box");
        if (edit.readOnly()) throw Refusal{s.control + " is read-only"};
        asUser(edit.onChanged, [&] { edit.setText(s.text); });
        break;
    }
    case Verb::Tick:
    case Verb::Untick:
        tick(s, w, s.verb == Verb::Tick);
        break;
    case Verb::Date: {
        auto& picker = usable<forms::DatePicker>(w, s.control, "a date picker");
        asUser(picker.onChanged, [&] { picker.setDate(s.date); });
        break;
    }
    case Verb::Tree: {
        auto& tree = usable<forms::TreeView>(w, s.control, "a tree view");
        const auto n = node(tree, s.text, s.control);
        if (tree.selectedNode() != n) asUser(tree.onSelectionChanged, [&] { tree.selectNode(n); });
        break;
    }
    case Verb::Row:
    case Verb::DoubleClick: {
        auto& list = usable<forms::ListView>(w, s.control, "a list view");
        const int row = rowIndex(list, s.row, s.control);
        if (list.currentRow() != row) asUser(list.onSelectionChanged, [&] { list.setCurrentRow(row); });
        if (s.verb == Verb::DoubleClick) fire(list.onDoubleClick);
        break;
    }
    case Verb::RightClick: {
        Control& c = usable<Control>(w, s.control, "a control");
        if (auto* list = dynamic_cast<forms::ListView*>(&c)) {
            if (s.hasText) {
                const int row = rowIndex(*list, s.text, s.control);
                if (list->currentRow() != row)
                    asUser(list->onSelectionChanged, [&] { list->setCurrentRow(row); });
            }
            fire(list->onRightClick);
        } else if (auto* box = dynamic_cast<forms::CheckListBox*>(&c)) {
            if (s.hasText) box->setCurrentIndex(checkListItem(*box, s.text, s.control));
            fire(box->onRightClick);
        } else {
            throw Refusal{s.control + " has no menu"};
        }
        break;
    }
    case Verb::Choose: {
        auto& combo = usable<forms::ComboBox>(w, s.control, "a combo box");
        const int index = combo.findExact(s.text);
        if (index < 0) throw Refusal{s.control + " has no item " + quoted(s.text)};
        asUser(combo.onUserSelected, [&] { combo.setCurrentIndex(index); });
        break;
    }
    case Verb::Tab: {
        auto& tabs = usable<forms::TabControl>(w, s.control, "a tab control");
        if (s.number > tabs.pageCount())
            throw Refusal{s.control + " has " + std::to_string(tabs.pageCount()) + " pages, no page " +
                          std::to_string(s.number)};
        if (tabs.currentPage() != s.number - 1)
            asUser(tabs.onPageChanged, [&] { tabs.setCurrentPage(s.number - 1); });
        break;
    }
    case Verb::Drag:
        fire(usable<forms::Splitter>(w, s.control, "a splitter").onMoved, s.number);
        break;
    case Verb::Close:
        w.requestClose();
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
    default:
        throw Refusal{"not an action"};
    }
}

} // namespace

std::optional<std::string> perform(const Statement& s, Window& w) {
    try {
        run(s, w);
        return std::nullopt;
    } catch (const Refusal& r) {
        return r.reason;
    } catch (const std::exception& e) {
        return std::string("the window's code failed: ") + e.what();
    }
}

} // namespace scenario
