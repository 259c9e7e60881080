// Real input through the X server, as a user gives it: the pointer and the keyboard of the XTEST
// extension, windows found by caption, pictures of the whole screen. No window manager runs on the
// test display, so top-level windows are children of the root at the places their program chose,
// and the close box is the WM_DELETE_WINDOW message a window manager sends when it is clicked.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct _XDisplay;

namespace desktop {

// An X window id; Xlib itself stays out of this header, its macros clash with other libraries.
using WindowId = unsigned long;

struct Box {
    int left = 0, top = 0, width = 0, height = 0;
    int centreX() const { return left + width / 2; }
    int centreY() const { return top + height / 2; }
};

class XSession {
  public:
    explicit XSession(const std::string& display);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // The shown top-level window with exactly this caption (the topmost), or nothing.
    std::optional<WindowId> find(std::string_view caption);
    // Waits up to ms milliseconds for it to be shown; throws when it never is.
    WindowId waitFor(std::string_view caption, int ms = 15000);
    // Waits up to ms milliseconds for no window with the caption to be shown.
    bool waitGone(std::string_view caption, int ms = 15000);
    // The window's client area on the screen.
    Box geometry(WindowId);

    // Pointer and keyboard; x and y count from the client area's top left corner.
    void click(WindowId, int x, int y);
    void doubleClick(WindowId, int x, int y);
    // Presses the left button at one point of the window and lets it go at another, moving between.
    void drag(WindowId, int fromX, int fromY, int toX, int toY);
    // The window's caption.
    std::string caption(WindowId);
    // Types letters, digits and blanks.
    void type(std::string_view text);
    // A key by its X name ("Return", "Escape", "a"), with Control and Shift held when asked.
    void key(const char* name, bool control = false, bool shift = false);
    void closeBox(WindowId);
    // The text on the clipboard (the CLIPBOARD selection), as its owner hands it over.
    std::string clipboard();

    // The window's pixels as they are drawn now, to compare one moment with another.
    std::string pixels(WindowId);
    // Saves a picture of the whole screen as PNG.
    void screenshot(const std::string& path);
    // Lets the program under test handle what it was sent.
    void settle(int ms = 300);

  private:
    void pointerTo(WindowId, int x, int y);
    void button();

    _XDisplay* display_;
};

} // namespace desktop
