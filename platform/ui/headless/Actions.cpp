// Simulated user actions: each checks what a user could reach, then changes what the user changes and
// fires the events the user's action fires.
#include "Window.h"

#include "forms/Keyboard.h"

#include <algorithm>

namespace headless {

using detail::fire;
using detail::stateOf;

bool shownToUser(const forms::Control& c) {
    for (const forms::Control* at = &c; at;) {
        const detail::ControlState& s = stateOf(*at);
        if (!s.visible) return false;
        if (s.parent) {
            if (s.rect.width <= 0 || s.rect.height <= 0) return false;
            auto* tab = dynamic_cast<const forms::TabControl*>(s.parent);
            if (tab && s.page >= 0 && tab->currentPage() != s.page) return false;
        }
        at = s.parent;
    }
    return true;
}

namespace {

using ui::refuse;
using ui::requireIndex;

bool enabledToUser(const forms::Control& c) {
    for (const forms::Control* at = &c; at; at = stateOf(*at).parent)
        if (!stateOf(*at).enabled) return false;
    return true;
}

void requireUsable(forms::Control& c) {
    auto& window = dynamic_cast<detail::WindowImpl&>(c.window());
    if (window.destroyed()) refuse(c, "the window is closed");
    if (!shownToUser(c)) refuse(c, "not shown to the user");
    if (!enabledToUser(c)) refuse(c, "disabled");
    if (const auto* modal = window.blocker()) refuse(c, "the modal window " + modal->text() + " is in front");
    window.raise(); // a click activates the window it falls in
}

template <class T> T& usable(forms::Window& w, std::string_view name, const char* kindWanted) {
    T& t = ui::namedControl<T>(w, name, kindWanted);
    requireUsable(t);
    return t;
}

void userSelectsRow(forms::ListView& list, int row) {
    requireIndex(list, "row", row, list.rowCount(), true);
    if (list.currentRow() == row) return;
    list.setCurrentRow(row);
    fire(list.onSelectionChanged);
}

void requireCheckBoxes(const forms::Control& c) {
    if (!(stateOf(c).options & forms::CheckBoxes)) refuse(c, "has no check boxes");
}

} // namespace

void click(forms::Window& w, std::string_view name) {
    forms::EventScope acting(w);
    auto& button = usable<forms::Button>(w, name, "button");
    if (auto* radio = dynamic_cast<forms::RadioButton*>(&button)) {
        const auto& own = stateOf(*radio);
        for (const auto& c : dynamic_cast<detail::WindowImpl&>(w).controls()) {
            auto* other = dynamic_cast<forms::RadioButton*>(c.get());
            if (other && other != radio && stateOf(*other).parent == own.parent &&
                stateOf(*other).page == own.page)
                other->setChecked(false);
        }
        radio->setChecked(true);
    } else if (auto* box = dynamic_cast<forms::CheckBox*>(&button)) {
        box->setChecked(!box->checked());
    }
    fire(button.onClick);
}

void type(forms::Window& w, std::string_view name, std::string_view text) {
    forms::EventScope acting(w);
    auto& edit = usable<forms::Edit>(w, name, "edit box");
    if (edit.readOnly()) refuse(edit, "read-only");
    if (edit.maxLength() > 0) text = text.substr(0, ui::cutAtCharacters(text, edit.maxLength()));
    edit.setText(text);
    edit.setCaret(int(text.size())); // clamped to the characters
    stateOf(edit).modified = true;
    fire(edit.onChanged);
}

void chooseComboItem(forms::Window& w, std::string_view name, std::string_view itemText) {
    forms::EventScope acting(w);
    auto& combo = usable<forms::ComboBox>(w, name, "combo box");
    combo.setCurrentIndex(ui::comboItem(combo, itemText));
    fire(combo.onUserSelected);
}

void pickDate(forms::Window& w, std::string_view name, const forms::Date& date) {
    forms::EventScope acting(w);
    auto& picker = usable<forms::DatePicker>(w, name, "date picker");
    picker.setDate(date);
    if (picker.date() != date) refuse(picker, "no such date");
    fire(picker.onChanged);
}

void pickColor(forms::Window& w, std::string_view name, forms::Color color) {
    forms::EventScope acting(w);
    auto& picker = usable<forms::ColorPicker>(w, name, "colour picker");
    picker.setColor(color);
    fire(picker.onChanged);
}

void selectTreeNode(forms::Window& w, std::string_view name, std::string_view path) {
    forms::EventScope acting(w);
    auto& tree = usable<forms::TreeView>(w, name, "tree view");
    tree.selectNode(ui::nodeByPath(tree, path));
}

void selectTreeNodeAt(forms::Window& w, std::string_view name, int index) {
    forms::EventScope acting(w);
    auto& tree = usable<forms::TreeView>(w, name, "tree view");
    requireIndex(tree, "node", index, tree.nodeCount());
    tree.selectNode(tree.nodeAt(index));
}

void checkTreeNode(forms::Window& w, std::string_view name, std::string_view path, bool checked) {
    forms::EventScope acting(w);
    auto& tree = usable<forms::TreeView>(w, name, "tree view");
    requireCheckBoxes(tree);
    auto node = ui::nodeByPath(tree, path);
    tree.setNodeChecked(node, checked);
    fire(tree.onNodeChecked, node);
}

void selectRow(forms::Window& w, std::string_view name, int row) {
    forms::EventScope acting(w);
    userSelectsRow(usable<forms::ListView>(w, name, "list view"), row);
}

void doubleClickRow(forms::Window& w, std::string_view name, int row) {
    forms::EventScope acting(w);
    auto& list = usable<forms::ListView>(w, name, "list view");
    userSelectsRow(list, row);
    fire(list.onDoubleClick);
}

void checkRow(forms::Window& w, std::string_view name, int row, bool checked) {
    forms::EventScope acting(w);
    auto& list = usable<forms::ListView>(w, name, "list view");
    requireCheckBoxes(list);
    requireIndex(list, "row", row, list.rowCount());
    list.setRowChecked(row, checked);
}

void checkItem(forms::Window& w, std::string_view name, int index, bool checked) {
    forms::EventScope acting(w);
    auto& box = usable<forms::CheckListBox>(w, name, "check list box");
    requireIndex(box, "item", index, box.count());
    box.setChecked(index, checked);
}

void rightClick(forms::Window& w, std::string_view name, int row) {
    forms::EventScope acting(w);
    auto& control = usable<forms::Control>(w, name, "control");
    if (auto* list = dynamic_cast<forms::ListView*>(&control)) {
        if (row != -1) userSelectsRow(*list, row);
        fire(list->onRightClick);
    } else if (auto* box = dynamic_cast<forms::CheckListBox*>(&control)) {
        requireIndex(*box, "item", row, box->count(), true);
        if (row != -1) box->setCurrentIndex(row);
        fire(box->onRightClick);
    } else {
        refuse(control, "not a list view or check list box");
    }
}

void clickToolButtonAt(forms::Window& w, std::string_view name, int index) {
    forms::EventScope acting(w);
    auto& bar = usable<forms::ToolBar>(w, name, "toolbar");
    ui::requirePressable(bar, index);
    fire(bar.onButtonClick, index);
}

void clickToolButton(forms::Window& w, std::string_view name, std::string_view text) {
    forms::EventScope acting(w);
    auto& bar = usable<forms::ToolBar>(w, name, "toolbar");
    clickToolButtonAt(w, name, ui::toolButton(bar, text));
}

void dragSplitter(forms::Window& w, std::string_view name, int left) {
    forms::EventScope acting(w);
    fire(usable<forms::Splitter>(w, name, "splitter").onMoved, left);
}

void choosePage(forms::Window& w, std::string_view name, int page) {
    forms::EventScope acting(w);
    auto& tab = usable<forms::TabControl>(w, name, "tab control");
    requireIndex(tab, "page", page, tab.pageCount());
    tab.setCurrentPage(page);
}

void closeBox(forms::Window& w) {
    forms::EventScope acting(w);
    requireUsable(w);
    w.requestClose();
}

} // namespace headless

namespace headless {

namespace {

// Up and Down in a focused list or tree move its current row or node, as the arrow keys do.
bool moveCurrent(forms::Control* focused, int step) {
    if (auto* list = dynamic_cast<forms::ListView*>(focused)) {
        if (list->rowCount() == 0) return true;
        const int row = std::clamp(list->currentRow() + step, 0, list->rowCount() - 1);
        if (row != list->currentRow()) {
            list->setCurrentRow(row);
            fire(list->onSelectionChanged);
        }
        return true;
    }
    if (auto* tree = dynamic_cast<forms::TreeView*>(focused)) {
        int index = -1;
        for (int i = 0; i < tree->nodeCount(); ++i)
            if (tree->nodeAt(i) == tree->selectedNode()) index = i;
        if (tree->nodeCount() > 0)
            tree->selectNode(tree->nodeAt(std::clamp(index + step, 0, tree->nodeCount() - 1)));
        return true;
    }
    return false;
}

} // namespace

void pressKey(forms::Window& w, std::string_view keys) {
    const auto chord = forms::keyboard::parse(keys);
    if (!chord) throw std::invalid_argument("no key is called " + std::string(keys));
    auto& window = dynamic_cast<detail::WindowImpl&>(w);
    if (window.destroyed()) refuse(w, "the window is closed");
    if (const auto* modal = window.blocker()) refuse(w, "the modal window " + modal->text() + " is in front");
    forms::EventScope acting(w);
    forms::Control* focused = w.focusedControl();
    if (chord->key == "Tab" && !chord->ctrl && !chord->alt) {
        if (forms::Control* next = forms::keyboard::nextTabStop(w, focused, chord->shift)) next->setFocus();
        return;
    }
    if (forms::keyboard::press(w, *chord, focused)) return;
    if (*chord == forms::keyboard::Chord{"Space"} && dynamic_cast<forms::Button*>(focused)) {
        click(w, focused->name());
    } else if (*chord == forms::keyboard::Chord{"Down"} || *chord == forms::keyboard::Chord{"Up"}) {
        moveCurrent(focused, chord->key == "Down" ? 1 : -1);
    }
}

forms::Control* focused(forms::Window& w) {
    return w.focusedControl();
}

} // namespace headless
