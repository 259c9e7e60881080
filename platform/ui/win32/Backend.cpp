#include "Backend.h"

#include "ControlBase.h"
#include "Dpi.h"
#include "Pictures.h"
#include "Text.h"
#include "Timer.h"
#include "Win32Backend.h"
#include "Window.h"

#include <commdlg.h>

#include <algorithm>
#include <cmath>

namespace win32forms {

namespace {
Backend* theBackend = nullptr;

UINT iconFlag(forms::Icon i) {
    switch (i) {
    case forms::Icon::Information:
        return MB_ICONINFORMATION;
    case forms::Icon::Warning:
        return MB_ICONWARNING;
    case forms::Icon::Error:
        return MB_ICONERROR;
    case forms::Icon::Question:
        return MB_ICONQUESTION;
    case forms::Icon::None:
        break;
    }
    return 0;
}

UINT buttonsFlag(forms::Buttons b) {
    switch (b) {
    case forms::Buttons::Ok:
        return MB_OK;
    case forms::Buttons::OkCancel:
        return MB_OKCANCEL;
    case forms::Buttons::YesNo:
        return MB_YESNO;
    case forms::Buttons::YesNoCancel:
        return MB_YESNOCANCEL;
    }
    return MB_OK;
}

// "CSV 文件 (*.csv);;所有文件 (*.*)" as the dialog wants it: pairs of zero-terminated texts, the
// pattern taken from the parentheses, and one more zero at the end.
std::wstring dialogFilter(const std::string& filter) {
    std::wstring out;
    std::size_t start = 0;
    while (start < filter.size()) {
        std::size_t end = filter.find(";;", start);
        if (end == std::string::npos) end = filter.size();
        const std::string item = filter.substr(start, end - start);
        const std::size_t open = item.rfind('('), close = item.rfind(')');
        std::string pattern = open != std::string::npos && close > open
                                  ? item.substr(open + 1, close - open - 1)
                                  : std::string("*.*");
        std::replace(pattern.begin(), pattern.end(), ' ', ';');
        out += wide(item) + L'\0' + wide(pattern) + L'\0';
        start = end + 2;
    }
    return out + L'\0';
}

// At the screen's resolution, so that texts grow with the controls.
int pixelsForPoints(double points) {
    return -int(std::lround(points * dpi::screen() / 72.0));
}
} // namespace

HINSTANCE moduleInstance() {
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&moduleInstance), &self);
    return self;
}

bool registerWindowClass(const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = procedure;
    c.hInstance = moduleInstance();
    c.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    c.lpszClassName = name;
    return RegisterClassExW(&c) != 0;
}

Backend::Backend() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_DATE_CLASSES | ICC_BAR_CLASSES |
                                                       ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES |
                                                       ICC_TAB_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    theBackend = this;
}

Backend::~Backend() {
    for (Window* w : std::vector<Window*>(windows_))
        w->backendGone();
    for (auto& [key, font] : fonts_)
        DeleteObject(font);
    if (theBackend == this) theBackend = nullptr;
}

Backend* Backend::current() {
    return theBackend;
}

std::unique_ptr<forms::Window> Backend::createWindow(const forms::FormSpec& form) {
    auto window = std::make_unique<Window>(*this, form);
    windows_.push_back(window.get());
    return window;
}

void Backend::enrol(HWND h, Peer* p) {
    peers_[h] = p;
}

void Backend::forget(HWND h) {
    peers_.erase(h);
}

Peer* Backend::peer(HWND h) const {
    auto found = peers_.find(h);
    return found == peers_.end() ? nullptr : found->second;
}

void Backend::windowGone(const Window* w) {
    std::erase(windows_, w);
}

void Backend::raise(Window* w) {
    std::erase(windows_, w);
    windows_.push_back(w);
}

forms::Control* Backend::findByHandle(forms::Handle h) {
    Peer* p = peer(reinterpret_cast<HWND>(h));
    return p ? &p->control() : nullptr;
}

HWND Backend::eventOwner() const {
    auto* w = dynamic_cast<Window*>(peer(reinterpret_cast<HWND>(forms::eventWindow())));
    return w && !w->destroyed() ? reinterpret_cast<HWND>(w->handle()) : nullptr;
}

namespace {
struct Found {
    Backend* backend;
    std::vector<forms::TopLevel> windows;
};

BOOL CALLBACK collectShown(HWND h, LPARAM data) {
    auto& f = *reinterpret_cast<Found*>(data);
    if (auto* w = dynamic_cast<Window*>(f.backend->peer(h)); w && IsWindowVisible(h))
        f.windows.push_back({w->handle(), w->text()});
    return TRUE;
}
} // namespace

// In the system's order, front to back: only this process's shown forms windows.
std::vector<forms::TopLevel> Backend::topLevelWindows() {
    Found found{this, {}};
    EnumWindows(&collectShown, reinterpret_cast<LPARAM>(&found));
    return found.windows;
}

int Backend::messageBox(const forms::MessageBoxInfo& info) {
    return MessageBoxW(eventOwner(), wide(info.text).c_str(), wide(info.title).c_str(),
                       iconFlag(info.icon) | buttonsFlag(info.buttons));
}

std::optional<forms::Font> Backend::chooseFont(const forms::Font& initial) {
    LOGFONTW logFont{};
    const std::wstring family = wide(initial.family).substr(0, LF_FACESIZE - 1);
    std::copy(family.begin(), family.end(), logFont.lfFaceName);
    logFont.lfHeight = pixelsForPoints(initial.pointSize);
    logFont.lfWeight = initial.bold ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = initial.italic;
    logFont.lfUnderline = initial.underline;
    logFont.lfStrikeOut = initial.strikeOut;
    logFont.lfCharSet = DEFAULT_CHARSET;
    CHOOSEFONTW c{};
    c.lStructSize = sizeof c;
    c.hwndOwner = eventOwner();
    c.lpLogFont = &logFont;
    c.rgbColors = initial.color;
    c.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
    if (!ChooseFontW(&c)) return std::nullopt;
    forms::Font chosen;
    chosen.family = utf8(logFont.lfFaceName);
    chosen.pointSize = c.iPointSize / 10.0;
    chosen.bold = logFont.lfWeight >= FW_BOLD;
    chosen.italic = logFont.lfItalic;
    chosen.underline = logFont.lfUnderline;
    chosen.strikeOut = logFont.lfStrikeOut;
    chosen.color = c.rgbColors;
    return chosen;
}

int Backend::popupMenu(const std::vector<std::string>& items) {
    HMENU menu = CreatePopupMenu();
    for (std::size_t i = 0; i < items.size(); ++i)
        AppendMenuW(menu, MF_STRING, i + 1, wide(items[i]).c_str());
    HWND owner = eventOwner();
    if (!owner) owner = GetActiveWindow();
    POINT at;
    GetCursorPos(&at);
    if (owner) SetForegroundWindow(owner);
    const int chosen = owner ? int(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x,
                                                  at.y, 0, owner, nullptr))
                             : 0;
    DestroyMenu(menu);
    return chosen - 1;
}

std::optional<std::string> Backend::saveFileName(const std::string& title, const std::string& suggestedName,
                                                 const std::string& filter) {
    std::wstring path = wide(suggestedName);
    path.resize(std::max<std::size_t>(path.size() + 1, 32768), L'\0');
    const std::wstring caption = wide(title), filters = dialogFilter(filter);
    OPENFILENAMEW o{};
    o.lStructSize = sizeof o;
    o.hwndOwner = eventOwner();
    o.lpstrFilter = filter.empty() ? nullptr : filters.c_str();
    o.lpstrFile = path.data();
    o.nMaxFile = DWORD(path.size());
    o.lpstrTitle = caption.c_str();
    o.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    if (!GetSaveFileNameW(&o)) return std::nullopt;
    return utf8(path.c_str());
}

std::unique_ptr<forms::Timer> Backend::createTimer() {
    return std::make_unique<Timer>();
}

// Nested: the cursor comes back when every wait has ended.
void Backend::setWaitCursor(bool on) {
    if (on) {
        if (waitDepth_++ == 0) cursorBeforeWait_ = SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32514)));
    } else if (waitDepth_ > 0 && --waitDepth_ == 0) {
        SetCursor(cursorBeforeWait_);
    }
}

bool Backend::waiting() const {
    return waitDepth_ > 0;
}

void Backend::processEvents() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) { // for the program's own loop
            PostQuitMessage(int(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

bool Backend::grab(forms::Window& w, const std::string& pngPath) {
    return !w.destroyed() && saveWindowPng(reinterpret_cast<HWND>(w.handle()), pngPath);
}

// The system's window procedures: what SetWindowLongA installs receives every message, the close box's
// too. Our class procedure stands for the default one, which destroys the window on WM_CLOSE.
namespace {
WNDPROC classProcedure(HWND h) {
    return reinterpret_cast<WNDPROC>(GetClassLongPtrA(h, GCLP_WNDPROC));
}

// The two describe the same stdcall function of four machine words.
WNDPROC native(forms::WindowProc p) {
    return reinterpret_cast<WNDPROC>(reinterpret_cast<void*>(p));
}

forms::WindowProc portable(WNDPROC p) {
    return reinterpret_cast<forms::WindowProc>(reinterpret_cast<void*>(p));
}
} // namespace

forms::WindowProc installedProcedure(HWND h) {
    const auto p = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(h, GWLP_WNDPROC));
    return !p || p == classProcedure(h) ? nullptr : portable(p);
}

forms::WindowProc Backend::setWindowProc(forms::Handle handle, forms::WindowProc p) {
    HWND h = reinterpret_cast<HWND>(handle);
    if (!peer(h)) return nullptr;
    // No procedure means the default one, as it does for the portable backends.
    const auto installed = !p || p == forms::defaultWindowProc ? classProcedure(h) : native(p);
    const auto previous =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(installed)));
    return previous == classProcedure(h) ? forms::defaultWindowProc : portable(previous);
}

std::intptr_t Backend::callWindowProc(forms::WindowProc p, forms::Handle h, std::uint32_t message,
                                      std::uintptr_t wParam, std::intptr_t lParam) {
    if (!p || p == forms::defaultWindowProc) return defaultWindowProc(h, message, wParam, lParam);
    return CallWindowProcA(native(p), reinterpret_cast<HWND>(h), message, wParam, lParam);
}

std::intptr_t Backend::defaultWindowProc(forms::Handle handle, std::uint32_t message, std::uintptr_t wParam,
                                         std::intptr_t lParam) {
    HWND h = reinterpret_cast<HWND>(handle);
    if (!IsWindow(h)) return 0;
    return CallWindowProcA(classProcedure(h), h, message, wParam, lParam);
}

// Combo box texts arrive in UTF-8 from the portable call; a sibling's own SendMessageA speaks GBK
// to the same control, which the system converts.
std::intptr_t Backend::sendMessage(forms::Handle handle, std::uint32_t message, std::uintptr_t wParam,
                                   std::intptr_t lParam) {
    HWND h = reinterpret_cast<HWND>(handle);
    if (!IsWindow(h)) return CB_ERR;
    const bool toCombo = dynamic_cast<forms::ComboBox*>(findByHandle(handle));
    if (message >= CB_GETEDITSEL && message <= CB_MSGMAX && !toCombo) return CB_ERR;
    if (message == CB_RESETCONTENT) { // some systems answer TRUE rather than CB_OKAY
        SendMessageW(h, message, 0, 0);
        return CB_OKAY;
    }
    if (message == CB_ADDSTRING || message == CB_FINDSTRINGEXACT) {
        if (!lParam) return CB_ERR; // no text to add or find
        const std::wstring text = wide(reinterpret_cast<const char*>(lParam));
        return SendMessageW(h, message, wParam, reinterpret_cast<LPARAM>(text.c_str()));
    }
    return SendMessageW(h, message, wParam, lParam);
}

HFONT Backend::font(const forms::Font& f) {
    const int height = pixelsForPoints(f.pointSize);
    const auto key = std::make_tuple(f.family, height, f.bold, f.italic, f.underline, f.strikeOut);
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    HFONT font = CreateFontW(height, 0, 0, 0, f.bold ? FW_BOLD : FW_NORMAL, f.italic, f.underline,
                             f.strikeOut, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, wide(f.family).c_str());
    fonts_.emplace(key, font);
    return font;
}

} // namespace win32forms

std::unique_ptr<forms::Backend> makeWin32Backend() {
    return std::make_unique<win32forms::Backend>();
}
