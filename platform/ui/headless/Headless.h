// The headless user-interface backend: in-memory windows and controls for tests and the scenario
// runner, simulated user actions, and a scripted observer that says what happens when a window opens
// and how message boxes and dialogs are answered.
//
// What differs from a desktop:
// - Windows have a 3-pixel border and a 30-pixel caption bar: the client area of an 800 × 600 window
//   is 794 × 567. A window is a container and reports Kind::Frame.
// - The screen is 1024 × 768. A window opens at its design size, centred on its owner or, without
//   one, on the screen (forms::openingPlace); a modal window disables its owner (forms::EventScope).
// - showModal() cannot run a loop: it gives the window to the observer and, when the observer
//   returns with the window still open, destroys it and records the failure "modal window <caption>
//   left open". A modal window with no observer set is a failure as well.
// - A message box that reaches the backend (no observer, or the observer gave no answer) is recorded
//   as a failure and answered as Escape would: IDOK for Ok, IDNO for YesNo, IDCANCEL otherwise. So
//   is a font dialog or pop-up menu that the observer did not answer; it counts as cancelled.
// - Timers run on a virtual clock that only advance() moves. processEvents() does nothing; grab()
//   draws nothing and returns false.
// - The first show of a window fires onResized, as the first WM_SIZE does.
// - Events fire for the user's actions (the functions below), not for changes made by code, except
//   where forms::TreeView::selectNode and forms::TabControl::setCurrentPage say so, and these fire
//   only when the selection really changes.
// - A status bar's design text gives its parts, one per line. Check states of list rows and tree
//   nodes exist only with the CheckBoxes option. A date picker starts at today's date (the local
//   clock's, or the one setToday fixed) and its text is "YYYY-MM-DD".
// - A control's parent must be declared before it.
#pragma once

#include "UserActions.h"
#include "forms/Dialogs.h"
#include "forms/Forms.h"

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace headless {

// The font dialog, pop-up menus and the save dialog are answered through Observer::dialog under these names
// (see forms/Dialogs.h); one that nobody answers is a failure and counts as cancelled.
inline constexpr std::string_view fontDialog = forms::fontDialogName;
inline constexpr std::string_view popupMenu = forms::popupMenuName;
inline constexpr std::string_view saveFileDialog = forms::saveFileDialogName;
using forms::fontText;
using forms::parseFontText;

class HeadlessBackend : public forms::Backend {
  public:
    // Moves the virtual clock on by ms milliseconds, firing every timer that falls due on the way in
    // time order.
    virtual void advance(int ms) = 0;
    virtual long long now() const = 0;

    // The failures recorded since the last call: modal windows left open, unexpected message boxes,
    // dialogs and menus, a wait cursor released more often than shown.
    virtual std::vector<std::string> takeFailures() = 0;
    virtual void addFailure(std::string) = 0;
    // Every message box that reached the backend itself.
    virtual const std::vector<forms::MessageBoxInfo>& messageBoxes() const = 0;

    // Fixes the user's calendar (forms::Backend::today) at a date; date pickers created afterwards
    // start there.
    virtual void setToday(const forms::Date&) = 0;

    virtual int waitCursorDepth() const = 0; // nesting count now
    virtual int waitCursorShows() const = 0; // how often it was switched on
};

std::unique_ptr<HeadlessBackend> makeHeadlessBackend();
// The installed backend; throws std::logic_error when it is not the headless one.
HeadlessBackend& installedBackend();

// What code set on a control that the forms interfaces give no way to read back.
struct Appearance {
    std::optional<forms::Color> backColor, textColor, captionColor;
    std::optional<forms::Font> font;                        // the design font family, until code sets a font
    std::array<std::string, 3> statePictures;               // image button: normal, hover, pressed
    std::optional<std::array<forms::Color, 3>> stateColors; // image button
    std::string picture;                                    // picture box, radio button
    std::string pictureGroup;                               // tree view, toolbar
    std::vector<int> partWidths;
    bool gridLines = false, fullRowSelect = false, hasLines = false, expanded = false;
    int redraws = 0;
};
const Appearance& appearance(const forms::Control&);

// Whether a user sees the control: it and every container up to its window are visible and have a
// size, it sits on the current page of a tab control it belongs to, and its window is shown.
bool shownToUser(const forms::Control&);

// Simulated user actions. Each behaves like a user: it refuses, by throwing ActionRefused, a control
// that is not shown to the user or is disabled (itself or a container), a window whose own modal
// window is open, or an item that does not exist; then it changes what the user changes and
// fires the events the user's action fires. Controls are named as the form declares them.
using ui::ActionRefused;

// Buttons and image buttons fire onClick; a check box toggles first, a radio button becomes checked
// and unchecks the other radio buttons of its container first.
void click(forms::Window&, std::string_view control);
// Replaces the edit box's text as typing would: cut to its maximum length in characters; refused when
// read-only. Fires onChanged.
void type(forms::Window&, std::string_view edit, std::string_view text);
void chooseComboItem(forms::Window&, std::string_view combo, std::string_view itemText);
void pickDate(forms::Window&, std::string_view picker, const forms::Date&);
void pickColor(forms::Window&, std::string_view picker, forms::Color);
// A node by its texts from the root, separated by '/' ("任务管理面板/我的任务/未阅读任务"), or by its
// index in display order.
void selectTreeNode(forms::Window&, std::string_view tree, std::string_view path);
void selectTreeNodeAt(forms::Window&, std::string_view tree, int index);
void checkTreeNode(forms::Window&, std::string_view tree, std::string_view path, bool checked);
// Row -1 is the empty area below the rows: clicking it clears the selection.
void selectRow(forms::Window&, std::string_view list, int row);
void doubleClickRow(forms::Window&, std::string_view list, int row);
void checkRow(forms::Window&, std::string_view list, int row, bool checked);
void checkItem(forms::Window&, std::string_view checkList, int index, bool checked);
// A list view or check list box; a row other than -1 becomes the current one first.
void rightClick(forms::Window&, std::string_view control, int row = -1);
void clickToolButton(forms::Window&, std::string_view toolbar, std::string_view text);
void clickToolButtonAt(forms::Window&, std::string_view toolbar, int index);
// Fires onMoved with the left edge; placing the splitter is the handler's business.
void dragSplitter(forms::Window&, std::string_view splitter, int left);
void choosePage(forms::Window&, std::string_view tab, int page);
// The window's close box: requestClose(), through the window's procedure.
void closeBox(forms::Window&);
// A key as the user presses it in the window, written as forms/Keyboard.h writes keys ("Tab",
// "Shift+Tab", "Enter", "Esc", "Ctrl+P"). Tab and Shift+Tab move the focus along the window's tab
// stops; the keyboard model acts on Enter, Esc and the shortcuts; then Space presses or toggles a
// focused button or box, Up and Down move a focused list's current row or tree's node. Any other key
// does nothing. A window opens with the focus where the model puts it; setFocus moves it.
void pressKey(forms::Window&, std::string_view keys);
forms::Control* focused(forms::Window&);

// The actions above as the scenario runner takes them, and the installed headless backend's calendar
// and wait cursor.
ui::UserActions& userActions();

// An observer for tests: the windows expected, in the order they open, with what the user does in
// each; the answers to message boxes and dialogs, in order. An unexpected window, a script that
// throws, a message box text that does not match, and (at finish) an expectation never met are
// failures. A message box with no answer queued is left to the backend, which records it as a failure.
class ScriptedObserver : public forms::Observer {
  public:
    using Script = std::function<void(forms::Window&)>;
    // key: the window's caption or form name when it is shown.
    void onWindow(std::string key, Script script = {});
    // textPart, when given, must occur in the box's text.
    void answerNext(int answer, std::string textPart = {});
    void answerDialog(std::string name, std::string answer);

    // Turns the expectations not met yet into failures and forgets them.
    void finish();
    std::vector<std::string> takeFailures();
    const std::vector<std::string>& windowsShown() const { return windowsShown_; } // captions
    const std::vector<forms::MessageBoxInfo>& messageBoxes() const { return boxes_; }

    void windowShown(forms::Window&, bool modal) override;
    std::optional<int> messageBox(const forms::MessageBoxInfo&) override;
    std::optional<std::string> dialog(std::string_view name, std::string_view detail) override;

  private:
    struct WindowStep {
        std::string key;
        Script script;
    };
    struct BoxAnswer {
        int answer;
        std::string textPart;
    };
    struct DialogAnswer {
        std::string name, answer;
    };
    std::deque<WindowStep> windows_;
    std::deque<BoxAnswer> boxAnswers_;
    std::deque<DialogAnswer> dialogAnswers_;
    std::vector<std::string> failures_, windowsShown_;
    std::vector<forms::MessageBoxInfo> boxes_;
};

} // namespace headless
