// Simulated user actions: each checks what a user could reach, then changes what the user changes and
// fires the events the user's action fires.
#include "Window.h"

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

bool enabledToUser(const forms::Control& c) {
    for (const forms::Control* at = &c; at; at = stateOf(*at).parent)
        if (!stateOf(*at).enabled) return false;
    return true;
}

std::string describe(const forms::Control& c) {
    auto& window = const_cast<forms::Control&>(c).window();
    if (&window == &c) return "window " + window.formName();
    return c.name() + " of " + window.formName();
}

[[noreturn]] void refuse(const forms::Control& c, const std::string& why) {
    throw ActionRefused(describe(c) + ": " + why);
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
    forms::Control* c = w.find(name);
    if (!c) throw ActionRefused("form " + w.formName() + " has no control " + std::string(name));
    auto* t = dynamic_cast<T*>(c);
    if (!t) refuse(*c, std::string("not a ") + kindWanted);
    requireUsable(*t);
    return *t;
}

void requireIndex(const forms::Control& c, const char* what, int index, int count, bool noneAllowed = false) {
    if ((noneAllowed && index == -1) || (index >= 0 && index < count)) return;
    refuse(c, "no " + std::string(what) + " " + std::to_string(index) + " (there are " +
                  std::to_string(count) + ")");
}

std::string::size_type cutAtCharacters(std::string_view text, int characters) {
    int seen = 0;
    for (std::string::size_type i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == characters) return i;
    return text.size();
}

forms::TreeView::Node nodeByPath(forms::TreeView& tree, std::string_view path) {
    forms::TreeView::Node node = -1;
    std::string_view rest = path;
    while (true) {
        std::size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        forms::TreeView::Node found = -1;
        for (auto child : tree.childrenOf(node))
            if (tree.nodeText(child) == part) {
                found = child;
                break;
            }
        if (found == -1) refuse(tree, "no node " + std::string(path));
        node = found;
        if (slash == std::string_view::npos) return node;
        rest = rest.substr(slash + 1);
    }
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
    if (edit.maxLength() > 0) text = text.substr(0, cutAtCharacters(text, edit.maxLength()));
    edit.setText(text);
    edit.setCaret(int(text.size())); // clamped to the characters
    fire(edit.onChanged);
}

void chooseComboItem(forms::Window& w, std::string_view name, std::string_view itemText) {
    forms::EventScope acting(w);
    auto& combo = usable<forms::ComboBox>(w, name, "combo box");
    int index = combo.findExact(itemText);
    if (index < 0) refuse(combo, "no item " + std::string(itemText));
    combo.setCurrentIndex(index);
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
    tree.selectNode(nodeByPath(tree, path));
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
    auto node = nodeByPath(tree, path);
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
    requireIndex(bar, "button", index, bar.buttonCount());
    if (bar.button(index).separator) refuse(bar, "button " + std::to_string(index) + " is a separator");
    if (!bar.buttonVisible(index)) refuse(bar, "button " + std::to_string(index) + " is hidden");
    fire(bar.onButtonClick, index);
}

void clickToolButton(forms::Window& w, std::string_view name, std::string_view text) {
    forms::EventScope acting(w);
    auto& bar = usable<forms::ToolBar>(w, name, "toolbar");
    for (int i = 0; i < bar.buttonCount(); ++i)
        if (!bar.button(i).separator && bar.button(i).text == text) return clickToolButtonAt(w, name, i);
    refuse(bar, "no button " + std::string(text));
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
