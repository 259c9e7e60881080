// The forms layer: portable interfaces for windows and controls. The module's windows declare their
// controls as data (FormSpec); the backend realises them and is the truth for their state.
#pragma once

#include "suite/HostTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

// A native handle: an HWND on Windows, a backend-chosen non-zero integer elsewhere.
using Handle = std::intptr_t;

// Colours as the Windows COLORREF: 0x00BBGGRR.
using Color = std::uint32_t;
constexpr Color rgb(int r, int g, int b) {
    return Color(r) | (Color(g) << 8) | (Color(b) << 16);
}

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Font {
    std::string family = "宋体";
    double pointSize = 9; // points, fractions kept (10.5)
    bool bold = false, italic = false, underline = false, strikeOut = false;
    Color color = 0;
    friend bool operator==(const Font&, const Font&) = default;
};

struct Date {
    int year = 0, month = 0, day = 0;
    friend bool operator==(const Date&, const Date&) = default;
};

enum class Kind {
    Label,
    TransparentLabel,
    Edit,
    Button,
    ImageButton,
    GraphicButton,
    CheckBox,
    RadioButton,
    GroupBox,
    ComboBox,
    DatePicker,
    ListView,
    TreeView,
    CheckListBox,
    TabControl,
    ColorPicker,
    StatusBar,
    ToolBar,
    Splitter,
    PictureBox,
    Frame,
};

// Options of a control, combined with |.
enum Option : unsigned {
    ReadOnly = 1u << 0,
    MultiLine = 1u << 1,
    VerticalScroll = 1u << 2,
    CheckBoxes = 1u << 3,   // list view rows, tree nodes
    DropDownList = 1u << 4, // combo box without an edit field
    Hidden = 1u << 5,
    Disabled = 1u << 6,
    Vertical = 1u << 7, // splitter dragged left and right
};

// The empty braces let designated initializers leave members out without a warning.
struct ControlSpec {
    std::string name{};
    Kind kind = Kind::Label;
    std::string parent{}; // empty: the window's client area; else a group box, frame or tab control
    Rect rect{};
    std::string text{};   // design text; tab control: page titles separated by '\n'
    unsigned options = 0; // Option flags
    int maxLength = 0;    // edit boxes: characters, 0 for no limit
    std::string fontFamily{};
    int page = -1; // children of a tab control: the page they sit on
    // A key that presses the button from anywhere in its window ("F5", "Ctrl+P"; see
    // forms/Keyboard.h); its tooltip shows it.
    std::string shortcut{};
    // What a screen reader calls the control where its label or caption does not say it (a picture
    // radio, the second of two equal captions); empty: the rule of forms/Keyboard.h.
    std::string accessibleName{};
};

struct FormSpec {
    std::string name{};    // the form's own name, e.g. "任务中心"
    std::string caption{}; // initial caption
    Rect rect{};           // outer position and size
    std::vector<ControlSpec> controls{};
    // Enter presses the first of these buttons that is shown and enabled (the window's primary
    // action), unless a list row or another button has the focus; Esc presses the cancel button, or
    // asks for the window's close when it has none. Both are names of buttons of `controls`.
    std::vector<std::string> defaultButtons{};
    std::string cancelButton{};
    // Esc asks before it cancels once the user has typed into an edit box: typed text would be lost.
    bool askBeforeDiscarding = false;
};

class Window;

class Control {
  public:
    virtual ~Control() = default;
    virtual Handle handle() const = 0;
    virtual const std::string& name() const = 0;
    virtual Kind kind() const = 0;
    virtual Window& window() = 0;

    virtual Rect rect() const = 0;
    virtual void setRect(const Rect&) = 0;
    virtual bool visible() const = 0;
    virtual void setVisible(bool) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool) = 0;
    virtual std::string text() const = 0;
    virtual void setText(std::string_view) = 0;
    virtual void setBackColor(Color) = 0;
    virtual void setTextColor(Color) = 0;
    virtual void setFont(const Font&) = 0;
    virtual void redraw() = 0;
    // Keyboard focus; a backend without focus ignores it.
    virtual void setFocus() {}
};

// Plain and transparent labels, frames and group boxes need nothing beyond Control.
class Label : public Control {};
class Frame : public Control {};

class GroupBox : public Control {
  public:
    virtual void setCaptionColor(Color) = 0;
};

class Edit : public Control {
  public:
    virtual void setReadOnly(bool) = 0;
    virtual bool readOnly() const = 0;
    virtual int maxLength() const = 0;
    // The caret as a character index: 0 before the first character, the text's length after the
    // last. Setting the text by program puts it at the start, as on Windows; typing leaves it at the
    // end. A backend without a caret reports -1.
    virtual int caret() const { return -1; }
    virtual void setCaret(int) {}
    // Whether the user typed since the text was last set by the program, as EM_GETMODIFY tells.
    virtual bool modified() const { return false; }
    std::function<void()> onChanged;
};

class Button : public Control {
  public:
    std::function<void()> onClick;
};

// An image button: a caption drawn over one of three state pictures (normal, mouse over, pressed).
class ImageButton : public Button {
  public:
    // Pictures are image file contents (PNG); an empty text leaves that state without a picture.
    virtual void setPictures(const std::string& normal, const std::string& hover,
                             const std::string& pressed) = 0;
    virtual void setStateColors(Color normal, Color hover, Color pressed) = 0;
};

class CheckBox : public Button {
  public:
    virtual bool checked() const = 0;
    virtual void setChecked(bool) = 0;
};

class RadioButton : public CheckBox {
  public:
    virtual void setPicture(const std::string& png) = 0;
};

class ComboBox : public Control {
  public:
    virtual int count() const = 0;
    virtual std::string itemText(int index) const = 0;
    virtual int addItem(std::string_view text) = 0;
    virtual void clear() = 0;
    virtual int currentIndex() const = 0;
    virtual void setCurrentIndex(int index) = 0; // does not fire onUserSelected
    // First item equal to text after index start (-1: from the beginning), or -1.
    int findExact(std::string_view text, int start = -1) const;
    std::function<void()> onUserSelected; // the user chose an item
};

class DatePicker : public Control {
  public:
    virtual Date date() const = 0;
    virtual void setDate(const Date&) = 0;
    std::function<void()> onChanged;
};

class ListView : public Control {
  public:
    virtual int columnCount() const = 0;
    virtual int addColumn(std::string_view title, int width) = 0;
    virtual std::string columnTitle(int column) const = 0;
    virtual int columnWidth(int column) const = 0;
    virtual void removeAllColumns() = 0;

    virtual int rowCount() const = 0;
    virtual int addRow(const std::vector<std::string>& cells) = 0;
    virtual std::string cell(int row, int column) const = 0;
    virtual void setCell(int row, int column, std::string_view text) = 0;
    virtual std::intptr_t itemValue(int row) const = 0;
    virtual void setItemValue(int row, std::intptr_t value) = 0;
    virtual void removeRow(int row) = 0;
    virtual void removeAllRows() = 0;
    virtual int currentRow() const = 0; // -1 when none
    virtual void setCurrentRow(int row) = 0;
    virtual bool rowChecked(int row) const = 0;
    virtual void setRowChecked(int row, bool) = 0;
    virtual void setGridLines(bool) = 0;
    virtual void setFullRowSelect(bool) = 0;
    // Read by printing: whether the rows show check boxes (the CheckBoxes option) and the list's font.
    virtual bool hasCheckBoxes() const { return false; }
    virtual Font font() const { return {}; }
    // A row drawn in its own text colour (overdue rows); nothing gives the list's colour back.
    virtual void setRowTextColor(int /*row*/, std::optional<Color>) {}
    virtual std::optional<Color> rowTextColor(int /*row*/) const { return std::nullopt; }

    std::function<void()> onDoubleClick;
    std::function<void()> onSelectionChanged;
    std::function<void()> onRightClick;
};

class TreeView : public Control {
  public:
    using Node = int; // -1 means none
    virtual void clear() = 0;
    virtual Node addNode(Node parent, std::string_view text, int picture = -1) = 0;
    virtual int nodeCount() const = 0;
    virtual Node nodeAt(int index) const = 0; // index in display order, depth first
    virtual std::string nodeText(Node) const = 0;
    virtual Node parentOf(Node) const = 0;
    virtual std::vector<Node> childrenOf(Node) const = 0; // Node -1: the roots
    virtual std::intptr_t nodeValue(Node) const = 0;
    virtual void setNodeValue(Node, std::intptr_t) = 0;
    virtual bool nodeChecked(Node) const = 0;
    virtual void setNodeChecked(Node, bool) = 0;
    virtual Node selectedNode() const = 0;
    virtual void selectNode(Node) = 0; // -1 clears the selection; fires onSelectionChanged
    virtual void expandAll() = 0;
    virtual void setPictureGroup(const std::string& group) = 0; // PictureGroup file contents
    virtual void setHasLines(bool) = 0;

    std::function<void()> onSelectionChanged;
    std::function<void(Node)> onNodeChecked;
};

class CheckListBox : public Control {
  public:
    virtual int count() const = 0;
    virtual int addItem(std::string_view text) = 0;
    virtual std::string itemText(int index) const = 0;
    virtual bool checked(int index) const = 0;
    virtual void setChecked(int index, bool) = 0;
    virtual void clear() = 0;
    virtual int currentIndex() const = 0;
    virtual void setCurrentIndex(int) = 0;
    std::function<void()> onRightClick;
};

class TabControl : public Control {
  public:
    virtual int pageCount() const = 0;
    virtual int currentPage() const = 0;
    virtual void setCurrentPage(int) = 0; // fires onPageChanged
    std::function<void()> onPageChanged;
};

class ColorPicker : public Control {
  public:
    virtual Color color() const = 0;
    virtual void setColor(Color) = 0;
    std::function<void()> onChanged;
};

class StatusBar : public Control {
  public:
    virtual void setPartWidths(const std::vector<int>& widths) = 0;
    virtual int partCount() const = 0;
    virtual std::string partText(int part) const = 0;
    virtual void setPartText(int part, std::string_view) = 0;
};

struct ToolButton {
    std::string text{};
    int picture = -1; // number in the toolbar's picture group
    std::string tooltip{};
    bool separator = false;
    std::string shortcut{}; // as ControlSpec::shortcut
};

class ToolBar : public Control {
  public:
    virtual int buttonCount() const = 0;
    virtual int addButton(const ToolButton&) = 0;
    virtual void removeButton(int index) = 0;
    virtual ToolButton button(int index) const = 0;
    virtual bool buttonVisible(int index) const = 0;
    virtual void setButtonVisible(int index, bool) = 0;
    virtual void setListStyle(bool) = 0; // text beside the picture rather than under it
    virtual bool listStyle() const = 0;
    virtual void setPictureGroup(const std::string& group) = 0;
    std::function<void(int index)> onButtonClick;
};

class Splitter : public Control {
  public:
    std::function<void(int left)> onMoved; // the left edge it was dragged to
};

class PictureBox : public Control {
  public:
    virtual void setPicture(const std::string& png) = 0;
    virtual bool hasPicture() const = 0;
};

// Window procedures, as on Windows: a window's procedure receives every message sent to it through
// sendMessage and the close request; the default procedure destroys the window on WM_CLOSE.
using WindowProc = std::intptr_t(SUITE_CALL*)(Handle, std::uint32_t message, std::uintptr_t wParam,
                                              std::intptr_t lParam);
constexpr std::uint32_t WM_CLOSE = 0x0010;

class Window : public Control {
  public:
    template <class T> T& get(std::string_view controlName) { return dynamic_cast<T&>(control(controlName)); }
    // The named control; throws std::out_of_range for a name the form does not declare.
    Control& control(std::string_view controlName);
    virtual Control* find(std::string_view controlName) = 0;
    virtual const std::string& formName() const = 0;

    virtual int clientWidth() const = 0;
    virtual int clientHeight() const = 0;
    virtual int outerWidth() const = 0;
    virtual void resize(int outerWidth, int outerHeight) = 0; // fires onResized

    // Shows the window and runs a nested loop until it is destroyed.
    virtual void showModal() = 0;
    virtual void show() = 0;
    // Destroys the window at once: it disappears, its handles stop naming anything and a modal loop
    // on it ends. The object stays until its owner drops it.
    virtual void destroy() = 0;
    virtual bool destroyed() const = 0;
    // The control that has the keyboard focus in the window; nullptr when none has it.
    virtual Control* focusedControl() { return nullptr; }
    // The close box: sends WM_CLOSE to the window's current procedure.
    void requestClose();

    // The procedure installed by handle (nullptr: the default one); a backend of native windows asks
    // the system.
    virtual WindowProc procedure() const { return procedure_; }
    void setProcedure(WindowProc p) { procedure_ = p; }

    // The table the window was made from, which the keyboard model reads (forms/Keyboard.h).
    const FormSpec& form() const { return form_; }

    std::function<void()> onResized;
    std::function<void()> onDestroying; // about to be destroyed

  protected:
    void keepForm(const FormSpec& f) { form_ = f; }

  private:
    WindowProc procedure_ = nullptr; // nullptr: the default procedure
    FormSpec form_;
};

enum class Icon { None, Information, Warning, Error, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
// Answers as on Windows.
constexpr int IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7;

struct MessageBoxInfo {
    std::string text{};
    std::string title{};
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
};

struct TopLevel {
    Handle handle = 0;
    std::string caption;
};

class Timer {
  public:
    virtual ~Timer() = default;
    virtual void start(int milliseconds) = 0;
    virtual void stop() = 0;
    virtual bool active() const = 0;
    std::function<void()> onTimeout;
};

// What a test or the host program injects to see and steer what the module shows. Both backends
// ask it before they show a window or a message box.
class Observer {
  public:
    virtual ~Observer() = default;
    virtual void windowShown(Window&, bool modal) = 0;
    // An answer (IDOK, IDYES...) to use instead of asking the user, or nothing to ask the user.
    virtual std::optional<int> messageBox(const MessageBoxInfo&) = 0;
    // A dialog of a stand-in library (picker, filter) or the font dialog identifies itself by name
    // and may be answered with a text: nothing lets the dialog ask the user.
    virtual std::optional<std::string> dialog(std::string_view name, std::string_view detail) = 0;
};

// Today by the local clock.
Date localDate();

class Backend {
  public:
    virtual ~Backend() = default;
    virtual std::string name() const = 0; // "qt" or "headless"
    virtual std::unique_ptr<Window> createWindow(const FormSpec&) = 0;
    virtual Control* findByHandle(Handle) = 0;
    // The shown top-level windows, front to back (the one opened last first).
    virtual std::vector<TopLevel> topLevelWindows() = 0;
    virtual int messageBox(const MessageBoxInfo&) = 0;
    virtual std::optional<Font> chooseFont(const Font& initial) = 0;
    virtual int popupMenu(const std::vector<std::string>& items) = 0; // chosen index or -1
    // The file the user names in the save dialog; nothing when he cancels (or nobody can answer).
    virtual std::optional<std::string> saveFileName(const std::string& /*title*/,
                                                    const std::string& /*suggestedName*/,
                                                    const std::string& /*filter*/) {
        return std::nullopt;
    }
    virtual std::unique_ptr<Timer> createTimer() = 0;
    virtual void setWaitCursor(bool) = 0;
    virtual void processEvents() = 0;
    // Saves a picture of the window as it is drawn now (PNG); false when it cannot.
    virtual bool grab(Window&, const std::string& pngPath) = 0;
    // The date on the user's own calendar, as his date pickers show it.
    virtual Date today() const { return fixedToday_ ? *fixedToday_ : localDate(); }
    // Fixes the user's calendar at a date, as a scenario's day does.
    void fixToday(const Date& d) { fixedToday_ = d; }

    // Window procedures and messages by handle (the free functions below come here). These keep the
    // procedures in the Window objects and know the combo box messages; a backend of native windows
    // hands all of it to the system.
    virtual WindowProc setWindowProc(Handle, WindowProc);
    virtual std::intptr_t callWindowProc(WindowProc, Handle, std::uint32_t message, std::uintptr_t wParam,
                                         std::intptr_t lParam);
    virtual std::intptr_t defaultWindowProc(Handle, std::uint32_t message, std::uintptr_t wParam,
                                            std::intptr_t lParam);
    virtual std::intptr_t sendMessage(Handle, std::uint32_t message, std::uintptr_t wParam,
                                      std::intptr_t lParam);

    void setObserver(Observer* o) { observer_ = o; }
    Observer* observer() const { return observer_; }

  private:
    Observer* observer_ = nullptr;
    std::optional<Date> fixedToday_;
};

// The one backend of the process, shared by the module and the stand-in libraries.
Backend& backend();
bool hasBackend();
void installBackend(std::unique_ptr<Backend>);
void removeBackend();

// A function whose address is compared across libraries is imported by address on Windows, not
// through a stub of each library's own.
#if defined(_WIN32) && !defined(forms_EXPORTS)
#define FORMS_IMPORTED __declspec(dllimport)
#else
#define FORMS_IMPORTED
#endif

// Window procedures by handle, as SetWindowLongA(GWL_WNDPROC) and CallWindowProcA do.
WindowProc setWindowProc(Handle, WindowProc);
std::intptr_t callWindowProc(WindowProc, Handle, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam);
FORMS_IMPORTED std::intptr_t SUITE_CALL defaultWindowProc(Handle, std::uint32_t message,
                                                          std::uintptr_t wParam, std::intptr_t lParam);

// Messages by handle, as SendMessageA does: WM_CLOSE, and for combo boxes CB_RESETCONTENT,
// CB_ADDSTRING, CB_FINDSTRINGEXACT, CB_SETCURSEL and CB_GETCURSEL, whose lParam points at a
// zero-terminated UTF-8 text.
constexpr std::uint32_t CB_ADDSTRING = 0x0143, CB_GETCURSEL = 0x0147, CB_RESETCONTENT = 0x014B,
                        CB_SETCURSEL = 0x014E, CB_FINDSTRINGEXACT = 0x0158;
constexpr std::intptr_t CB_ERR = -1;
std::intptr_t sendMessage(Handle, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

// The wait cursor for the lifetime of the object.
class WaitCursor {
  public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
// How often a WaitCursor was made in this process, and how many live now: what a session's checks
// read on a backend that counts nothing itself.
struct WaitCursorTally {
    int shows = 0, depth = 0;
};
WaitCursorTally waitCursorTally();

// A message box through the backend, asking the observer first.
int showMessageBox(const MessageBoxInfo&);

// Ownership, as on Windows, where the window handed to DialogBox or MessageBox owns the dialog: a
// modal window or message box belongs to the window whose event handler shows it, the innermost one
// running. It disables its owner, and only its owner, while it is open, and opens centred on it. A
// window shown outside every handler (the task centre by the entry call) or without a modal loop has
// no owner and blocks nothing. Backends open an EventScope around every event they raise.
Handle eventWindow(); // 0 outside every handler
// A number for the innermost event being handled, different for every event raised; 0 outside every
// handler. Tells "within one user action" apart from "a later one".
std::uint64_t eventSerial();
class EventScope {
  public:
    explicit EventScope(const Control& window);
    ~EventScope();
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;
};

// Where a window opens: centred on its owner's outer rectangle, or on the screen when it has none,
// then moved as little as needed to lie on the screen; a window larger than the screen is made to fit.
Rect openingPlace(const Rect& window, const Rect* owner, const Rect& screen);

} // namespace forms
