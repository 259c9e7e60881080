// A user's actions on the windows of any backend, by control name, as the scenario runner does them.
// Each refuses, by throwing ActionRefused, what a user could not do: a control that is not shown or
// is disabled (itself or a container), a window whose own modal window is open, an item that does
// not exist. The words of a refusal are the same on every backend.
#pragma once

#include "forms/Forms.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct ActionRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The actions are called here, in the caller's own module, and throw there: an exception must not
// cross from one DLL into another on Windows, so the backends answer with the refusal instead.
class UserActions {
  public:
    virtual ~UserActions() = default;

    // path: a tree node's texts from the root, separated by '/'. Row -1: the empty area below the rows.
    void click(forms::Window& w, std::string_view control) { check(doClick(w, control)); }
    void type(forms::Window& w, std::string_view edit, std::string_view text) {
        check(doType(w, edit, text));
    }
    void chooseComboItem(forms::Window& w, std::string_view combo, std::string_view itemText) {
        check(doChooseComboItem(w, combo, itemText));
    }
    void pickDate(forms::Window& w, std::string_view picker, const forms::Date& date) {
        check(doPickDate(w, picker, date));
    }
    void selectTreeNodeAt(forms::Window& w, std::string_view tree, int index) {
        check(doSelectTreeNodeAt(w, tree, index));
    }
    void checkTreeNode(forms::Window& w, std::string_view tree, std::string_view path, bool checked) {
        check(doCheckTreeNode(w, tree, path, checked));
    }
    void selectRow(forms::Window& w, std::string_view list, int row) { check(doSelectRow(w, list, row)); }
    void doubleClickRow(forms::Window& w, std::string_view list, int row) {
        check(doDoubleClickRow(w, list, row));
    }
    void checkRow(forms::Window& w, std::string_view list, int row, bool checked) {
        check(doCheckRow(w, list, row, checked));
    }
    void checkItem(forms::Window& w, std::string_view checkList, int index, bool checked) {
        check(doCheckItem(w, checkList, index, checked));
    }
    void rightClick(forms::Window& w, std::string_view control, int row) {
        check(doRightClick(w, control, row));
    }
    void clickToolButton(forms::Window& w, std::string_view toolbar, std::string_view text) {
        check(doClickToolButton(w, toolbar, text));
    }
    void dragSplitter(forms::Window& w, std::string_view splitter, int left) {
        check(doDragSplitter(w, splitter, left));
    }
    void choosePage(forms::Window& w, std::string_view tab, int page) { check(doChoosePage(w, tab, page)); }
    void closeBox(forms::Window& w) { check(doCloseBox(w)); }

    // What a session's checks read besides the windows: the user's calendar, fixed for the run, and
    // how often and how deep the wait cursor was shown.
    virtual void setToday(const forms::Date&) = 0;
    virtual int waitCursorShows() const = 0;
    virtual int waitCursorDepth() const = 0;

  protected:
    // Why the user could not do it, or nothing when it was done.
    using Refusal = std::optional<std::string>;
    virtual Refusal doClick(forms::Window& w, std::string_view control) = 0;
    virtual Refusal doType(forms::Window& w, std::string_view edit, std::string_view text) = 0;
    virtual Refusal doChooseComboItem(forms::Window& w, std::string_view combo,
                                      std::string_view itemText) = 0;
    virtual Refusal doPickDate(forms::Window& w, std::string_view picker, const forms::Date& date) = 0;
    virtual Refusal doSelectTreeNodeAt(forms::Window& w, std::string_view tree, int index) = 0;
    virtual Refusal doCheckTreeNode(forms::Window& w, std::string_view tree, std::string_view path,
                                    bool checked) = 0;
    virtual Refusal doSelectRow(forms::Window& w, std::string_view list, int row) = 0;
    virtual Refusal doDoubleClickRow(forms::Window& w, std::string_view list, int row) = 0;
    virtual Refusal doCheckRow(forms::Window& w, std::string_view list, int row, bool checked) = 0;
    virtual Refusal doCheckItem(forms::Window& w, std::string_view checkList, int index, bool checked) = 0;
    virtual Refusal doRightClick(forms::Window& w, std::string_view control, int row) = 0;
    virtual Refusal doClickToolButton(forms::Window& w, std::string_view toolbar, std::string_view text) = 0;
    virtual Refusal doDragSplitter(forms::Window& w, std::string_view splitter, int left) = 0;
    virtual Refusal doChoosePage(forms::Window& w, std::string_view tab, int page) = 0;
    virtual Refusal doCloseBox(forms::Window& w) = 0;

  private:
    static void check(const Refusal& r) {
        if (r) throw ActionRefused(*r);
    }
};

// Runs what refuses by throwing ActionRefused; the refusal, or nothing.
template <class Act> std::optional<std::string> refusalOf(Act&& act) {
    try {
        act();
        return std::nullopt;
    } catch (const ActionRefused& e) {
        return std::string(e.what());
    }
}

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
