#include "UserActions.h"

namespace ui {

namespace {
std::string describe(const forms::Control& c) {
    auto& window = const_cast<forms::Control&>(c).window();
    if (&window == &c) return "window " + window.formName();
    return c.name() + " of " + window.formName();
}
} // namespace

void refuse(const forms::Control& c, const std::string& why) {
    throw ActionRefused(describe(c) + ": " + why);
}

forms::Control& namedControl(forms::Window& w, std::string_view name) {
    forms::Control* c = w.find(name);
    if (!c) throw ActionRefused("form " + w.formName() + " has no control " + std::string(name));
    return *c;
}

void requireIndex(const forms::Control& c, const char* what, int index, int count, bool noneAllowed) {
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
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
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

int comboItem(forms::ComboBox& combo, std::string_view itemText) {
    const int index = combo.findExact(itemText);
    if (index < 0) refuse(combo, "no item " + std::string(itemText));
    return index;
}

int toolButton(forms::ToolBar& bar, std::string_view text) {
    for (int i = 0; i < bar.buttonCount(); ++i)
        if (!bar.button(i).separator && bar.button(i).text == text) return i;
    refuse(bar, "no button " + std::string(text));
}

void requirePressable(forms::ToolBar& bar, int index) {
    requireIndex(bar, "button", index, bar.buttonCount());
    if (bar.button(index).separator) refuse(bar, "button " + std::to_string(index) + " is a separator");
    if (!bar.buttonVisible(index)) refuse(bar, "button " + std::to_string(index) + " is hidden");
}

} // namespace ui
