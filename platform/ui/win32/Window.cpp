#include "Window.h"

#include "Backend.h"
#include "Controls.h"
#include "ToolBar.h"
#include "forms/ContainerCheck.h"
#include "forms/Keyboard.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace win32forms {

namespace {
// The frame around the client area that outer sizes count: borders and a caption bar.
constexpr int frameLeft = 3, frameTop = 30, frameRight = 3, frameBottom = 3;
constexpr DWORD windowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD windowExStyle = WS_EX_CONTROLPARENT;
constexpr wchar_t windowClass[] = L"TaskFormsWindow";
constexpr wchar_t panelClass[] = L"TaskFormsPanel";

// A window or panel given a back colour is erased in it; otherwise the class's brush erases it.
bool eraseInBackColor(Peer* p, HWND h, HDC dc) {
    HBRUSH brush = p ? p->colors(dc, WM_CTLCOLORDLG) : nullptr;
    if (!brush) return false;
    RECT r;
    GetClientRect(h, &r);
    FillRect(dc, &r, brush);
    return true;
}

LRESULT CALLBACK windowProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    Backend* b = Backend::current();
    if (auto* w = b ? dynamic_cast<Window*>(b->peer(h)) : nullptr)
        return w->onMessage(message, wParam, lParam);
    return DefWindowProcW(h, message, wParam, lParam);
}

LRESULT CALLBACK panelProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (relayToChild(message, wParam, lParam, result)) return result;
    Backend* b = Backend::current();
    if (message == WM_ERASEBKGND && b && eraseInBackColor(b->peer(h), h, reinterpret_cast<HDC>(wParam)))
        return TRUE;
    return DefWindowProcW(h, message, wParam, lParam);
}

void registerClasses() {
    static const bool registered =
        registerWindowClass(windowClass, windowProc) && registerWindowClass(panelClass, panelProc);
    (void)registered;
}

forms::ControlSpec windowSpec(const forms::FormSpec& form) {
    forms::ControlSpec s;
    s.name = form.name;
    s.kind = forms::Kind::Frame; // a window frames its controls; Kind names no window of its own
    s.text = form.caption;
    return s;
}

// The outer size for a client size, with the frame of the window's style (the created one while
// there is no window yet).
SIZE outerForClient(HWND h, int width, int height) {
    RECT r{0, 0, width, height};
    const DWORD style = h ? DWORD(GetWindowLongW(h, GWL_STYLE)) : windowStyle;
    const DWORD exStyle = h ? DWORD(GetWindowLongW(h, GWL_EXSTYLE)) : windowExStyle;
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    return {r.right - r.left, r.bottom - r.top};
}

// A window without a layout of its own for a new size is framed as a dialog box: no sizing border,
// no minimise and maximise boxes; its client area keeps its size.
void frameAsDialog(HWND h) {
    RECT client;
    GetClientRect(h, &client);
    SetWindowLongW(h, GWL_STYLE,
                   GetWindowLongW(h, GWL_STYLE) & ~LONG(WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    SetWindowLongW(h, GWL_EXSTYLE, GetWindowLongW(h, GWL_EXSTYLE) | WS_EX_DLGMODALFRAME);
    const SIZE outer = outerForClient(h, client.right, client.bottom);
    SetWindowPos(h, nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

HWND createTopLevel(const forms::FormSpec& form) {
    registerClasses();
    const int clientWidth = dpi::toScreen(std::max(0, form.rect.width - frameLeft - frameRight));
    const int clientHeight = dpi::toScreen(std::max(0, form.rect.height - frameTop - frameBottom));
    const SIZE outer = outerForClient(nullptr, clientWidth, clientHeight);
    return CreateWindowExW(windowExStyle, windowClass, wide(form.caption).c_str(), windowStyle,
                           dpi::toScreen(form.rect.left), dpi::toScreen(form.rect.top), outer.cx, outer.cy,
                           nullptr, nullptr, moduleInstance(), nullptr);
}

SIZE clientSize(HWND h) {
    RECT r{};
    if (h) GetClientRect(h, &r);
    return {r.right, r.bottom};
}

// The window as the system frames it, whose borders may be wider than the frame sizes count.
forms::Rect framedRect(HWND h) {
    RECT r{};
    if (h) GetWindowRect(h, &r);
    return {int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top)};
}

forms::Rect screenArea() {
    RECT r;
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0)) r = {0, 0, 1024, 768};
    return {int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top)};
}
// A key as forms::keyboard writes it; nothing for the keys it has no name for.
std::optional<forms::keyboard::Chord> chordOf(WPARAM vk) {
    static const std::map<WPARAM, const char*> names{
        {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"}, {VK_TAB, "Tab"},    {VK_SPACE, "Space"}, {VK_DELETE, "Del"},
        {VK_HOME, "Home"},    {VK_END, "End"},    {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDown"}, {VK_UP, "Up"},
        {VK_DOWN, "Down"},    {VK_LEFT, "Left"},  {VK_RIGHT, "Right"}};
    std::string name;
    if (const auto found = names.find(vk); found != names.end())
        name = found->second;
    else if (vk >= VK_F1 && vk <= VK_F12)
        name = "F" + std::to_string(vk - VK_F1 + 1);
    else if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        name = char(vk);
    else
        return std::nullopt;
    return forms::keyboard::Chord{name, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0,
                                  GetKeyState(VK_MENU) < 0};
}

bool onPage(const forms::FormSpec& form, std::string name, const std::string& tabs, int page) {
    for (bool found = true; found;) {
        found = false;
        for (const forms::ControlSpec& c : form.controls)
            if (c.name == name) {
                if (c.parent == tabs) return c.page == page;
                name = c.parent;
                found = !name.empty();
                break;
            }
    }
    return false;
}

// Ctrl+Tab (Ctrl+Shift+Tab) turns the window's tab control to its next (previous) page and puts the
// focus on the page's first stop.
bool turnPage(forms::Window& w, bool backwards) {
    for (const forms::ControlSpec& c : w.form().controls) {
        auto* tabs = dynamic_cast<forms::TabControl*>(w.find(c.name));
        if (!tabs || !forms::keyboard::reachable(w, *tabs) || tabs->pageCount() < 2) continue;
        const int n = tabs->pageCount();
        tabs->setCurrentPage((tabs->currentPage() + (backwards ? n - 1 : 1)) % n);
        for (forms::Control* stop : forms::keyboard::tabStops(w))
            if (onPage(w.form(), stop->name(), c.name, tabs->currentPage())) {
                stop->setFocus();
                break;
            }
        return true;
    }
    return false;
}

} // namespace

bool translateForWindows(MSG& msg) {
    Backend* b = Backend::current();
    HWND root = b && msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    auto* w = root ? dynamic_cast<Window*>(b->peer(root)) : nullptr;
    if (!w || w->destroyed()) return false;
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
        if (const auto chord = chordOf(msg.wParam)) {
            forms::Control* focused = w->focusedControl();
            forms::EventScope acting(*w);
            if (chord->key == "Tab" && !chord->alt) {
                if (chord->ctrl) return turnPage(*w, chord->shift);
                if (forms::Control* next = forms::keyboard::nextTabStop(*w, focused, chord->shift))
                    next->setFocus();
                return true;
            }
            if (auto* bar = dynamic_cast<ToolBar*>(focused);
                bar && !chord->ctrl && !chord->alt && bar->key(msg.wParam))
                return true;
            if (forms::keyboard::press(*w, *chord, focused)) return true;
        }
    }
    return !w->destroyed() && IsDialogMessageW(root, &msg);
}

bool relayToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    Backend* b = Backend::current();
    if (!b) return false;
    switch (message) {
    case WM_COMMAND:
        if (Peer* p = lParam ? b->peer(reinterpret_cast<HWND>(lParam)) : nullptr) {
            p->command(HIWORD(wParam), LOWORD(wParam));
            result = 0;
            return true;
        }
        return false;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (Peer* p = header ? b->peer(header->hwndFrom) : nullptr) {
            result = p->notified(*header);
            return true;
        }
        return false;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
        if (Peer* p = b->peer(reinterpret_cast<HWND>(lParam)))
            if (HBRUSH brush = p->colors(reinterpret_cast<HDC>(wParam), message)) {
                result = reinterpret_cast<LRESULT>(brush);
                return true;
            }
        return false;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (Peer* p = item ? b->peer(item->hwndItem) : nullptr)
            if (p->drawItem(*item)) {
                result = TRUE;
                return true;
            }
        return false;
    }
    default:
        return false;
    }
}

HWND createPanel(const Context& c, DWORD exStyle) {
    registerClasses();
    // It paints all of its background, under a child that covers it (a group box's frame) too.
    return createChild(c, panelClass, 0, exStyle | WS_EX_CONTROLPARENT);
}

Window::Window(Backend& backend, const forms::FormSpec& form)
    : ControlBase(Context{*this, backend, windowSpec(form), nullptr}, createTopLevel(form)),
      backend_(&backend), formName_(form.name) {
    keepForm(form);
    SendMessageW(live(), WM_SETFONT, WPARAM(formFont(backend, {})), FALSE);
    reportedClient_ = clientSize(live());
    try {
        for (const forms::ControlSpec& spec : form.controls)
            addControl(spec);
        placeLabels();
        addKeyTips();
    } catch (...) {
        backendGone();
        throw;
    }
}

Window::~Window() {
    if (backend_) backendGone();
}

// A screen reader names an edit box, list or picker by the label right before it among its siblings:
// each label goes there in the z-order. Tab does not follow the z-order (the keyboard model moves it).
void Window::placeLabels() {
    for (const forms::ControlSpec& spec : form().controls) {
        const forms::ControlSpec* label = forms::keyboard::labelOf(form(), spec);
        if (!label || spec.kind == forms::Kind::Label || spec.kind == forms::Kind::TransparentLabel) continue;
        HWND control = reinterpret_cast<HWND>(byName_.at(spec.name)->control().handle());
        HWND named = reinterpret_cast<HWND>(byName_.at(label->name)->control().handle());
        if (GetParent(control) != GetParent(named)) continue;
        HWND above = GetWindow(control, GW_HWNDPREV);
        if (above == named) continue;
        SetWindowPos(named, above ? above : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

// Buttons that answer to a key say so in a tooltip, asked for when it shows, so that it follows the
// caption the program gives the button.
void Window::addKeyTips() {
    for (const forms::ControlSpec& spec : form().controls) {
        if (spec.kind != forms::Kind::Button && spec.kind != forms::Kind::ImageButton) continue;
        if (forms::keyboard::keyOf(form(), spec).empty()) continue;
        if (!tips_) {
            tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, live(),
                                    nullptr, moduleInstance(), nullptr);
            if (!tips_) return;
        }
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = live();
        tool.uId = UINT_PTR(byName_.at(spec.name)->control().handle());
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void Window::keyTip(NMTTDISPINFOW& tip) const {
    Peer* p = backend_ ? backend_->peer(reinterpret_cast<HWND>(tip.hdr.idFrom)) : nullptr;
    const forms::ControlSpec* spec = nullptr;
    for (const forms::ControlSpec& c : form().controls)
        if (p && c.name == p->control().name()) spec = &c;
    if (!spec) return;
    tipText_ = wide(forms::keyboard::tooltip(p->control().text(), forms::keyboard::keyOf(form(), *spec)));
    tip.lpszText = tipText_.data();
}

// A group box or frame declared before a control of the client area and wholly covering it: a
// sibling declared after a container lies beneath it, unseen and out of the mouse's reach.
Peer* Window::coveringContainer(const forms::ControlSpec& spec) const {
    if (!spec.parent.empty() || spec.kind == forms::Kind::GroupBox || spec.kind == forms::Kind::Frame)
        return nullptr;
    for (const auto& peer : controls_) {
        const forms::Control& c = peer->control();
        if (c.kind() != forms::Kind::GroupBox && c.kind() != forms::Kind::Frame) continue;
        if (GetParent(reinterpret_cast<HWND>(c.handle())) != live()) continue;
        const forms::Rect r = c.rect(), s = spec.rect;
        if (s.left >= r.left && s.top >= r.top && s.left + s.width <= r.left + r.width &&
            s.top + s.height <= r.top + r.height)
            return peer.get();
    }
    return nullptr;
}

void Window::addControl(const forms::ControlSpec& spec) {
    Peer* holder = forms::containerFor(byName_, formName_, spec);
    HWND parent = holder ? holder->childArea(spec.page) : live();
    HWND layoutParent = nullptr;
    Peer* cover = holder ? nullptr : coveringContainer(spec);
    if (cover) {
        layoutParent = parent;
        parent = cover->childArea(-1);
    }
    auto peer = makeControl(Context{*this, *backend_, spec, parent, layoutParent});
    if (Peer* container = holder ? holder : cover) container->childAdded();
    byName_.emplace(spec.name, peer.get());
    controls_.push_back(std::move(peer));
}

forms::Rect Window::rect() const {
    RECT r;
    if (!live() || !GetWindowRect(live(), &r)) return {};
    return {dpi::toDesign(r.left), dpi::toDesign(r.top), clientWidth() + frameLeft + frameRight,
            clientHeight() + frameTop + frameBottom};
}

void Window::setRect(const forms::Rect& r) {
    if (!live()) return;
    SetWindowPos(live(), nullptr, dpi::toScreen(r.left), dpi::toScreen(r.top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    resize(r.width, r.height);
}

forms::Control* Window::find(std::string_view controlName) {
    auto found = byName_.find(controlName);
    return found == byName_.end() ? nullptr : &found->second->control();
}

int Window::clientWidth() const {
    return dpi::toDesign(int(clientSize(live()).cx));
}

int Window::clientHeight() const {
    return dpi::toDesign(int(clientSize(live()).cy));
}

int Window::outerWidth() const {
    return live() ? clientWidth() + frameLeft + frameRight : 0;
}

void Window::resize(int outerWidth, int outerHeight) {
    if (!live()) return;
    setClientSize(dpi::toScreen(std::max(0, outerWidth - frameLeft - frameRight)),
                  dpi::toScreen(std::max(0, outerHeight - frameTop - frameBottom)));
}

// In screen pixels.
void Window::setClientSize(int width, int height) {
    const SIZE now = clientSize(live());
    if (now.cx == width && now.cy == height) return;
    const SIZE outer = outerForClient(live(), width, height);
    SetWindowPos(live(), nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Fires when the client size differs from the one last reported, and on the first show.
void Window::reportResize() {
    const SIZE now = clientSize(live());
    if (shownBefore_ && now.cx == reportedClient_.cx && now.cy == reportedClient_.cy) return;
    reportedClient_ = now;
    raise(onResized);
}

// The first show frames the window and places it: owned ones centred on their owner, others on the
// screen. It is fitted with the frame the system draws, so that no border ends off the screen. A
// window that lays itself out for a new size stays sizeable, down to half its first size.
void Window::appear(HWND owner) {
    HWND h = live();
    const bool first = !shownBefore_;
    if (!shownBefore_) {
        if (!onResized) frameAsDialog(h);
        const forms::Rect framed = framedRect(h);
        const SIZE client = clientSize(h);
        const forms::Rect ownerRect = framedRect(owner);
        const forms::Rect place = forms::openingPlace(framed, owner ? &ownerRect : nullptr, screenArea());
        SetWindowPos(h, nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // One report, whether or not the place made the window smaller.
        shownBefore_ = true;
        reportedClient_ = {-1, -1};
        setClientSize(place.width - (framed.width - int(client.cx)),
                      place.height - (framed.height - int(client.cy)));
        reportResize();
        if (onResized) smallest_ = {place.width / 2, place.height / 2};
    }
    ShowWindow(h, SW_SHOW);
    SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(h);
    if (first)
        if (forms::Control* start = forms::keyboard::initialFocus(*this)) start->setFocus();
}

forms::Control* Window::focusedControl() {
    for (HWND h = GetFocus(); h && h != live() && backend_; h = GetParent(h))
        if (Peer* p = backend_->peer(h); p && &p->control().window() == this) return &p->control();
    return nullptr;
}

void Window::show() {
    if (destroyed_) return;
    appear(nullptr);
    if (forms::Observer* o = backend_->observer()) o->windowShown(*this, false);
}

void Window::showModal() {
    if (destroyed_) return;
    HWND owner = backend_->eventOwner();
    if (owner == live()) owner = nullptr;
    // As a dialog box: owned, so that it stays above its owner, and only the owner is disabled.
    if (owner) SetWindowLongPtrW(live(), GWLP_HWNDPARENT, LONG_PTR(owner));
    const bool disableOwner = owner && IsWindowEnabled(owner);
    if (disableOwner) EnableWindow(owner, FALSE);
    appear(owner);
    if (forms::Observer* o = backend_->observer()) o->windowShown(*this, true);
    MSG msg;
    bool quit = false;
    while (!destroyed_) {
        if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
            quit = true;
            break;
        }
        // Every window of ours takes its keys, the ones shown without a loop of their own too.
        if (translateForWindows(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (disableOwner && IsWindow(owner)) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner); // its WM_ACTIVATE gives the focus back to the control that had it
    }
    // The loop above took the program's quit request; its own loop must still see it.
    if (quit) PostQuitMessage(int(msg.wParam));
}

forms::WindowProc Window::procedure() const {
    return live() ? installedProcedure(live()) : nullptr;
}

void Window::destroy() {
    if (destroyed_ || destroying_) return;
    destroying_ = true;
    raise(onDestroying);
    if (live()) DestroyWindow(live());
    nativeGone();
}

LRESULT Window::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (relayToChild(message, wParam, lParam, result)) return result;
    switch (message) {
    case WM_CLOSE: // the default procedure's answer to the close box
        destroy();
        return 0;
    case WM_GETMINMAXINFO:
        if (smallest_.cx > 0) {
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {smallest_.cx, smallest_.cy};
            return 0;
        }
        break;
    case WM_SIZE: // a minimised window keeps the size its controls are laid out for
        if (wParam != SIZE_MINIMIZED) reportResize();
        return 0;
    case WM_NOTIFY:
        if (reinterpret_cast<const NMHDR*>(lParam)->code == TTN_GETDISPINFOW) {
            keyTip(*reinterpret_cast<NMTTDISPINFOW*>(lParam));
            return 0;
        }
        break;
    case WM_ERASEBKGND:
        if (eraseInBackColor(this, live(), reinterpret_cast<HDC>(wParam))) return TRUE;
        break;
    case WM_SETCURSOR: // for the window and, through the default handling, for its controls
        if (backend_ && backend_->waiting()) {
            SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32514))); // IDC_WAIT
            return TRUE;
        }
        break;
    case WM_ACTIVATE:
        // The focus comes back to the control that had it, as the dialog manager does for dialogs.
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (HWND f = GetFocus(); f && IsChild(live(), f)) lastFocus_ = f;
            break;
        }
        if (backend_) backend_->raise(this);
        if (lastFocus_ && IsWindow(lastFocus_) && IsChild(live(), lastFocus_) && !HIWORD(wParam)) {
            SetFocus(lastFocus_);
            return 0;
        }
        break;
    case WM_DESTROY: // also when the system destroys it, with its owner
        if (!destroying_) {
            destroying_ = true;
            raise(onDestroying);
        }
        nativeGone();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(live(), message, wParam, lParam);
}

void Window::nativeGone() {
    if (destroyed_) return;
    destroyed_ = true;
    for (const auto& peer : controls_)
        peer->detach();
    if (backend_) backend_->windowGone(this);
    detach();
}

void Window::backendGone() {
    destroying_ = true; // tells nobody
    if (HWND h = live()) DestroyWindow(h);
    nativeGone();
    backend_ = nullptr;
}

} // namespace win32forms
