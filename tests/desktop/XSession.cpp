// Qt first: Xlib defines macros (Status, Bool) that Qt's headers cannot live with.
#include <QImage>

#include "XSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

namespace desktop {

namespace {

void pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::string windowName(Display* d, ::Window w) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    if (XGetWindowProperty(d, w, netName, 0, 1024, False, XInternAtom(d, "UTF8_STRING", False), &type,
                           &format, &count, &after, &data) == Success &&
        data) {
        name.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return name;
}

// Windows come and go while they are looked at; Xlib's default handler would end the test for a
// window that has just gone.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

XSession::XSession(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    if (!display_) throw std::runtime_error("cannot open the X display " + display);
    XSetErrorHandler(ignoreError);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor))
        throw std::runtime_error("the X display has no XTEST extension");
}

XSession::~XSession() {
    XCloseDisplay(display_);
}

std::optional<WindowId> XSession::find(std::string_view caption) {
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    std::optional<WindowId> found;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return found;
    // Children come bottom to top: the last match lies on top.
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(display_, children[i], &a) && a.map_state == IsViewable &&
            windowName(display_, children[i]) == caption)
            found = children[i];
    }
    if (children) XFree(children);
    return found;
}

WindowId XSession::waitFor(std::string_view caption, int ms) {
    for (int waited = 0;; waited += 50) {
        if (auto w = find(caption)) {
            settle(200);
            return *w;
        }
        if (waited >= ms) throw std::runtime_error("no window «" + std::string(caption) + "» was shown");
        pause(50);
    }
}

bool XSession::waitGone(std::string_view caption, int ms) {
    for (int waited = 0; waited < ms; waited += 50) {
        if (!find(caption)) return true;
        pause(50);
    }
    return false;
}

Box XSession::geometry(WindowId w) {
    XWindowAttributes a;
    XGetWindowAttributes(display_, w, &a);
    int x = 0, y = 0;
    ::Window child = 0;
    XTranslateCoordinates(display_, w, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y, a.width, a.height};
}

void XSession::pointerTo(WindowId w, int x, int y) {
    const Box b = geometry(w);
    XTestFakeMotionEvent(display_, -1, b.left + x, b.top + y, CurrentTime);
    XFlush(display_);
    pause(50);
}

void XSession::button() {
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XFlush(display_);
}

void XSession::click(WindowId w, int x, int y) {
    pointerTo(w, x, y);
    button();
    settle();
}

void XSession::doubleClick(WindowId w, int x, int y) {
    pointerTo(w, x, y);
    button();
    pause(40);
    button();
    settle();
}

void XSession::drag(WindowId w, int fromX, int fromY, int toX, int toY) {
    const Box b = geometry(w);
    pointerTo(w, fromX, fromY);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XFlush(display_);
    pause(100);
    for (int step = 1; step <= 10; ++step) {
        XTestFakeMotionEvent(display_, -1, b.left + fromX + (toX - fromX) * step / 10,
                             b.top + fromY + (toY - fromY) * step / 10, CurrentTime);
        XFlush(display_);
        pause(30);
    }
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XFlush(display_);
    settle();
}

std::string XSession::caption(WindowId w) {
    return windowName(display_, w);
}

void XSession::key(const char* name, bool control, bool shift) {
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(name));
    if (!code) throw std::runtime_error(std::string("no key ") + name + " on the keyboard");
    const KeyCode ctrl = XKeysymToKeycode(display_, XK_Control_L);
    const KeyCode shiftKey = XKeysymToKeycode(display_, XK_Shift_L);
    if (control) XTestFakeKeyEvent(display_, ctrl, True, CurrentTime);
    if (shift) XTestFakeKeyEvent(display_, shiftKey, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    if (shift) XTestFakeKeyEvent(display_, shiftKey, False, CurrentTime);
    if (control) XTestFakeKeyEvent(display_, ctrl, False, CurrentTime);
    XFlush(display_);
    pause(20);
}

void XSession::type(std::string_view text) {
    for (char c : text) {
        if (c == ' ')
            key("space");
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            key(std::string(1, c).c_str());
        else
            throw std::invalid_argument("type() knows letters, digits and blanks only");
    }
    settle();
}

void XSession::closeBox(WindowId w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, w, False, NoEventMask, &e);
    XFlush(display_);
    settle();
}

std::string XSession::clipboard() {
    const ::Window requestor =
        XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    const Atom property = XInternAtom(display_, "DESKTOP_TEST_CLIPBOARD", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    XConvertSelection(display_, XInternAtom(display_, "CLIPBOARD", False), utf8, property, requestor,
                      CurrentTime);
    XFlush(display_);
    std::string text;
    for (int waited = 0; waited < 3000; waited += 20) {
        XEvent e;
        if (XCheckTypedWindowEvent(display_, requestor, SelectionNotify, &e)) {
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            if (e.xselection.property != None &&
                XGetWindowProperty(display_, requestor, property, 0, 65536, True, AnyPropertyType, &type,
                                   &format, &count, &after, &data) == Success &&
                data) {
                text.assign(reinterpret_cast<char*>(data), count);
                XFree(data);
            }
            break;
        }
        pause(20);
    }
    XDestroyWindow(display_, requestor);
    return text;
}

std::string XSession::pixels(WindowId w) {
    settle();
    // What the screen shows of the window: a window may reach past the screen's edge, and the
    // server reads only what is on it.
    const ::Window root = DefaultRootWindow(display_);
    XWindowAttributes screen;
    XGetWindowAttributes(display_, root, &screen);
    const Box b = geometry(w);
    const int left = std::max(b.left, 0), top = std::max(b.top, 0);
    const int right = std::min(b.left + b.width, screen.width),
              bottom = std::min(b.top + b.height, screen.height);
    if (right <= left || bottom <= top) return {};
    XImage* image = XGetImage(display_, root, left, top, right - left, bottom - top, AllPlanes, ZPixmap);
    if (!image) throw std::runtime_error("cannot read the screen");
    std::string bytes(image->data, std::size_t(image->bytes_per_line) * image->height);
    XDestroyImage(image);
    return bytes;
}

void XSession::screenshot(const std::string& path) {
    const ::Window root = DefaultRootWindow(display_);
    XWindowAttributes a;
    XGetWindowAttributes(display_, root, &a);
    XImage* image = XGetImage(display_, root, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!image) throw std::runtime_error("cannot read the screen");
    QImage picture(a.width, a.height, QImage::Format_RGB32);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            picture.setPixel(x, y, QRgb(XGetPixel(image, x, y)) | 0xFF000000u);
    XDestroyImage(image);
    if (!picture.save(QString::fromStdString(path), "PNG")) throw std::runtime_error("cannot save " + path);
}

void XSession::settle(int ms) {
    XSync(display_, False);
    pause(ms);
}

} // namespace desktop
