// A user's actions on the windows of any backend, by control name, as the scenario runner does them.
// Each refuses, by throwing ActionRefused, what a user could not do: a control that is not shown or
// is disabled (itself or a container), a window whose own modal window is open, an item that does
// not exist. The words of a refusal are the same on every backend.
#pragma once

#include "forms/Forms.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct ActionRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class UserActions {
  public:
    virtual ~UserActions() = default;

    virtual void click(forms::Window&, std::string_view control) = 0;
    virtual void type(forms::Window&, std::string_view edit, std::string_view text) = 0;
    virtual void chooseComboItem(forms::Window&, std::string_view combo, std::string_view itemText) = 0;
    virtual void pickDate(forms::Window&, std::string_view picker, const forms::Date&) = 0;
    virtual void selectTreeNodeAt(forms::Window&, std::string_view tree, int index) = 0;
    // path: the node's texts from the root, separated by '/'.
    virtual void checkTreeNode(forms::Window&, std::string_view tree, std::string_view path,
                               bool checked) = 0;
    virtual void selectRow(forms::Window&, std::string_view list, int row) = 0;
    virtual void doubleClickRow(forms::Window&, std::string_view list, int row) = 0;
    virtual void checkRow(forms::Window&, std::string_view list, int row, bool checked) = 0;
    virtual void checkItem(forms::Window&, std::string_view checkList, int index, bool checked) = 0;
    virtual void rightClick(forms::Window&, std::string_view control, int row) = 0;
    virtual void clickToolButton(forms::Window&, std::string_view toolbar, std::string_view text) = 0;
    virtual void dragSplitter(forms::Window&, std::string_view splitter, int left) = 0;
    virtual void choosePage(forms::Window&, std::string_view tab, int page) = 0;
    virtual void closeBox(forms::Window&) = 0;

    // What a session's checks read besides the windows: the user's calendar, fixed for the run, and
    // how often and how deep the wait cursor was shown.
    virtual void setToday(const forms::Date&) = 0;
    virtual int waitCursorShows() const = 0;
    virtual int waitCursorDepth() const = 0;
};

// The refusals and look-ups both backends' actions share.
[[noreturn]] void refuse(const forms::Control&, const std::string& why);
// The named control of the window as a T, or a refusal naming the kind wanted.
forms::Control& namedControl(forms::Window&, std::string_view name);
template <class T> T& namedControl(forms::Window& w, std::string_view name, const char* kindWanted) {
    forms::Control& c = namedControl(w, name);
    auto* t = dynamic_cast<T*>(&c);
    if (!t) refuse(c, std::string("not a ") + kindWanted);
    return *t;
}
void requireIndex(const forms::Control&, const char* what, int index, int count, bool noneAllowed = false);
// Where a text of UTF-8 characters is cut to keep that many characters.
std::string::size_type cutAtCharacters(std::string_view text, int characters);
forms::TreeView::Node nodeByPath(forms::TreeView&, std::string_view path);
int comboItem(forms::ComboBox&, std::string_view itemText);
// A button that is not a separator, by its text.
int toolButton(forms::ToolBar&, std::string_view text);
// A toolbar button the user can press: not a separator, not hidden.
void requirePressable(forms::ToolBar&, int index);

} // namespace ui
