// The preview's view in the Windows build: native child windows of the preview's window, one for the
// pages and one for the thumbnail column, each painting its pages with GDI through a bitmap (no
// flicker), with scroll bars, the wheel, Ctrl+wheel zoom, drag to pan and the preview's keys.
// The forms layer before the system headers, whose macros share its constants' names.
#include "PageView.h"

#include "PageViewWin32.h"

#include "PagePainterWin32.h"
#include "win32/Dpi.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

namespace report {

namespace {

constexpr COLORREF ground = RGB(128, 128, 128), markColour = RGB(0, 102, 204), captionColour = RGB(0, 0, 0);
constexpr int scrollStep = 40, wheelLines = 3, thumbnailWidth = 110;
constexpr int captionGap = 5; // pixels between a thumbnail and its caption, clear of the mark's frame
constexpr wchar_t className[] = L"TaskReportPages";
constexpr UINT previewKeyMessage = WM_APP + 1; // a preview key pressed elsewhere in the window

// Classes are registered with the instance of the library that holds their procedure.
HINSTANCE thisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&thisModule), &module);
    return module;
}

std::optional<PreviewKey> previewKey(WPARAM key) {
    switch (key) {
    case VK_PRIOR:
        return PreviewKey::PageUp;
    case VK_NEXT:
        return PreviewKey::PageDown;
    case VK_HOME:
        return PreviewKey::Home;
    case VK_END:
        return PreviewKey::End;
    case VK_ESCAPE:
        return PreviewKey::Escape;
    case 'P':
        if (GetKeyState(VK_CONTROL) < 0) return PreviewKey::Print;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// Pages laid out in a scrolling child window. As the thumbnail column, a click chooses a page and the
// current one is framed.
class PagesWindow {
  public:
    PagesWindow(HWND parent, const Table& table, bool thumbnails) : table_(table), thumbnails_(thumbnails) {
        static const ATOM registered = [] {
            WNDCLASSEXW c{};
            c.cbSize = sizeof c;
            c.style = CS_DBLCLKS;
            c.lpfnWndProc = &PagesWindow::procedure;
            c.hInstance = thisModule();
            c.hCursor = LoadCursorA(nullptr, IDC_ARROW);
            c.lpszClassName = className;
            return RegisterClassExW(&c);
        }();
        if (!registered) return;
        CreateWindowExW(0, className, L"", WS_CHILD | WS_TABSTOP | WS_HSCROLL | WS_VSCROLL | WS_CLIPSIBLINGS,
                        0, 0, 1, 1, parent, nullptr, thisModule(), this);
        if (thumbnails_ && hwnd_) laid_.below = captionHeight();
    }
    ~PagesWindow() {
        if (hwnd_) DestroyWindow(hwnd_);
    }
    PagesWindow(const PagesWindow&) = delete;
    PagesWindow& operator=(const PagesWindow&) = delete;

    HWND hwnd() const { return hwnd_; }

    void lay(const PageList& pages, PageLayoutMode mode, double k, int page) {
        laid_.set(pages, mode, k, page);
        place();
        scrollToPage(page);
    }

    void zoomAround(double k, int x, int y) {
        const POINT o = offset();
        const double ratio = k / laid_.pixelsPerUnit;
        laid_.pixelsPerUnit = k;
        place();
        scrollTo(int(std::lround((x + o.x) * ratio - x)), int(std::lround((y + o.y) * ratio - y)));
    }

    void scrollToPage(int page) {
        laid_.page = page;
        if (laid_.mode == PageLayoutMode::Single) {
            place();
            scrollTo(scroll_.x, 0);
            return;
        }
        for (const PlacedPage& p : laid_.placement.pages)
            if (p.page == page) scrollTo(scroll_.x, int(p.top) - pageGap);
        repaint();
    }

    ViewSize clientSize() const {
        RECT r{};
        if (hwnd_) GetClientRect(hwnd_, &r);
        return {std::max(int(r.right), 1), std::max(int(r.bottom), 1)};
    }

    void mark(int page) {
        marked_ = page;
        if (laid_.mode != PageLayoutMode::Single) scrollIntoView(page);
        repaint();
    }

    std::function<void(int page)> onPageInView, onChosen;
    std::function<void(int steps, int x, int y)> onCtrlWheel;
    std::function<bool(PreviewKey)> onKey;
    std::function<void()> onResized;

  private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            auto* self = static_cast<PagesWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            self->hwnd_ = hwnd;
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
        auto* self = reinterpret_cast<PagesWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (message == WM_NCDESTROY && self) {
            self->hwnd_ = nullptr; // the parent went first
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        }
        if (self && self->hwnd_) return self->handle(message, wParam, lParam);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            paint(BeginPaint(hwnd_, &ps));
            EndPaint(hwnd_, &ps);
            return 0;
        }
        case WM_PRINTCLIENT: // a picture of the window (PrintWindow)
            paint(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_SIZE:
            updateScrollBars();
            if (onResized) onResized();
            return 0;
        case WM_VSCROLL:
        case WM_HSCROLL:
            scrolled(message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam));
            return 0;
        case WM_MOUSEWHEEL: {
            const int steps = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
            if (GET_KEYSTATE_WPARAM(wParam) & MK_CONTROL) {
                POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                ScreenToClient(hwnd_, &at);
                if (steps != 0 && onCtrlWheel) onCtrlWheel(steps, at.x, at.y);
            } else {
                scrollTo(scroll_.x, scroll_.y - steps * wheelLines * scrollStep);
            }
            return 0;
        }
        case WM_LBUTTONDOWN:
            SetFocus(hwnd_);
            if (thumbnails_) {
                choose(GET_Y_LPARAM(lParam));
                return 0;
            }
            dragging_ = true;
            dragFrom_ = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            scrollFrom_ = scroll_;
            SetCapture(hwnd_);
            return 0;
        case WM_MOUSEMOVE:
            SetCursor(LoadCursorA(nullptr, thumbnails_ ? IDC_ARROW : IDC_HAND));
            if (dragging_)
                scrollTo(scrollFrom_.x - (GET_X_LPARAM(lParam) - dragFrom_.x),
                         scrollFrom_.y - (GET_Y_LPARAM(lParam) - dragFrom_.y));
            return 0;
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
            if (dragging_) {
                dragging_ = false;
                if (message == WM_LBUTTONUP) ReleaseCapture();
            }
            return 0;
        case previewKeyMessage:
            if (onKey) onKey(PreviewKey(wParam));
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTALLKEYS | DLGC_WANTARROWS; // PgUp, Esc … reach the preview, not the dialog loop
        case WM_KEYDOWN:
            if (const auto key = previewKey(wParam); key && onKey && onKey(*key)) return 0;
            if (wParam == VK_UP || wParam == VK_DOWN)
                scrollTo(scroll_.x, scroll_.y + (wParam == VK_UP ? -scrollStep : scrollStep));
            if (wParam == VK_LEFT || wParam == VK_RIGHT)
                scrollTo(scroll_.x + (wParam == VK_LEFT ? -scrollStep : scrollStep), scroll_.y);
            return 0;
        default:
            return DefWindowProcW(hwnd_, message, wParam, lParam);
        }
    }

    void place() {
        laid_.place(table_);
        updateScrollBars();
        repaint();
    }

    void updateScrollBars() {
        const ViewSize view = clientSize();
        auto set = [this](int bar, int content, int page, int position) {
            SCROLLINFO info{sizeof info,
                            SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL,
                            0,
                            std::max(content - 1, 0),
                            UINT(page),
                            position,
                            0};
            SetScrollInfo(hwnd_, bar, &info, TRUE);
        };
        scroll_.x = std::clamp(int(scroll_.x), 0, std::max(0, laid_.placement.width - view.width));
        scroll_.y = std::clamp(int(scroll_.y), 0, std::max(0, laid_.placement.height - view.height));
        set(SB_HORZ, laid_.placement.width, view.width, scroll_.x);
        set(SB_VERT, laid_.placement.height, view.height, scroll_.y);
    }

    void scrolled(int bar, WORD request) {
        SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(hwnd_, bar, &info);
        int position = info.nPos;
        switch (request) {
        case SB_LINEUP:
            position -= scrollStep;
            break;
        case SB_LINEDOWN:
            position += scrollStep;
            break;
        case SB_PAGEUP:
            position -= int(info.nPage);
            break;
        case SB_PAGEDOWN:
            position += int(info.nPage);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            position = info.nTrackPos;
            break;
        case SB_TOP:
            position = 0;
            break;
        case SB_BOTTOM:
            position = info.nMax;
            break;
        default:
            return;
        }
        if (bar == SB_VERT)
            scrollTo(scroll_.x, position);
        else
            scrollTo(position, scroll_.y);
    }

    void scrollTo(int x, int y) {
        scroll_ = {x, y};
        updateScrollBars();
        repaint();
        if (laid_.mode == PageLayoutMode::Single || thumbnails_) return;
        const int centre = pageNearest(laid_.placement, offset().y + clientSize().height / 2.0, laid_.page);
        if (centre != laid_.page) {
            laid_.page = centre;
            if (onPageInView) onPageInView(centre);
        }
    }

    void scrollIntoView(int page) {
        const ViewSize view = clientSize();
        for (const PlacedPage& p : laid_.placement.pages) {
            if (p.page != page) continue;
            if (p.top - pageGap < scroll_.y)
                scrollTo(scroll_.x, int(p.top) - pageGap);
            else if (p.top + p.height + laid_.below + pageGap > scroll_.y + view.height)
                scrollTo(scroll_.x, int(std::ceil(p.top + p.height)) + laid_.below + pageGap - view.height);
        }
    }

    // Content smaller than the view sits in its middle; thumbnails start at the top.
    POINT offset() const {
        const ViewSize view = clientSize();
        const bool centreDown = laid_.placement.height < view.height && !thumbnails_;
        return {laid_.placement.width < view.width ? -(view.width - laid_.placement.width) / 2 : scroll_.x,
                centreDown ? -(view.height - laid_.placement.height) / 2 : scroll_.y};
    }

    void choose(int y) {
        const double at = y + offset().y;
        for (const PlacedPage& p : laid_.placement.pages)
            if (at >= p.top && at < p.top + p.height + laid_.below && onChosen) return onChosen(p.page);
    }

    // Thumbnails are captioned with their page numbers in the font of the window they sit in.
    HFONT captionFont() const {
        const auto font = reinterpret_cast<HFONT>(SendMessageW(GetParent(hwnd_), WM_GETFONT, 0, 0));
        return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }

    // Below the mark's frame, one line.
    int captionHeight() const {
        HDC dc = GetDC(hwnd_);
        HGDIOBJ old = SelectObject(dc, captionFont());
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(hwnd_, dc);
        return captionGap + int(metrics.tmHeight);
    }

    void drawCaption(HDC dc, const RECT& page, int number) const {
        const std::wstring text = std::to_wstring(number);
        RECT line{page.left, page.bottom + captionGap, page.right, page.bottom + laid_.below};
        HGDIOBJ old = SelectObject(dc, captionFont());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, captionColour);
        DrawTextW(dc, text.c_str(), int(text.size()), &line,
                  DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, old);
    }

    void repaint() {
        if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
    }

    void paint(HDC dc) {
        const ViewSize view = clientSize();
        Canvas canvas(view.width, view.height, ground);
        if (canvas.valid() && laid_.pages) {
            const POINT o = offset();
            HBRUSH mark = CreateSolidBrush(markColour);
            for (const PlacedPage& p : laid_.placement.pages) {
                const RECT r{int(std::lround(p.left - o.x)), int(std::lround(p.top - o.y)),
                             int(std::lround(p.left + p.width - o.x)),
                             int(std::lround(p.top + p.height - o.y))};
                if (r.right < 0 || r.bottom < 0 || r.left > view.width || r.top > view.height) continue;
                drawSheet(canvas.dc(), table_, *laid_.pages, p.page, r, laid_.pixelsPerUnit);
                if (thumbnails_) drawCaption(canvas.dc(), r, p.page);
                if (thumbnails_ && p.page == marked_) {
                    const RECT frame{r.left - 3, r.top - 3, r.right + 3, r.bottom + 3};
                    FrameRect(canvas.dc(), &frame, mark);
                    const RECT inner{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1};
                    FrameRect(canvas.dc(), &inner, mark);
                }
            }
            DeleteObject(mark);
            BitBlt(dc, 0, 0, view.width, view.height, canvas.dc(), 0, 0, SRCCOPY);
        }
    }

    const Table& table_;
    const bool thumbnails_;
    HWND hwnd_ = nullptr;
    PageArrangement laid_;
    int marked_ = 0;
    POINT scroll_{0, 0}, dragFrom_{0, 0}, scrollFrom_{0, 0};
    bool dragging_ = false;
};

class Win32PageView;

// The preview's keys wherever the focus is in its window, unless the focused control uses them
// itself (an edit box keeps Home and End): a keyboard hook of the thread while a view exists.
class KeyHook {
  public:
    static void add(Win32PageView* view) {
        views().push_back(view);
        if (!hook())
            hook() = SetWindowsHookExW(WH_KEYBOARD, &KeyHook::procedure, nullptr, GetCurrentThreadId());
    }
    static void remove(Win32PageView* view) {
        std::erase(views(), view);
        if (views().empty() && hook()) {
            UnhookWindowsHookEx(hook());
            hook() = nullptr;
        }
    }

  private:
    static std::vector<Win32PageView*>& views() {
        static std::vector<Win32PageView*> all;
        return all;
    }
    static HHOOK& hook() {
        static HHOOK installed = nullptr;
        return installed;
    }
    static LRESULT CALLBACK procedure(int code, WPARAM key, LPARAM flags);
};

class Win32PageView final : public PageView {
  public:
    Win32PageView(HWND parent, const Table& table)
        : table_(table), parent_(parent), pages_(parent, table, false), thumbnails_(parent, table, true) {
        KeyHook::add(this);
        pages_.onPageInView = [this](int page) {
            if (onPageInView) onPageInView(page);
        };
        pages_.onCtrlWheel = [this](int steps, int x, int y) {
            if (onCtrlWheel) onCtrlWheel(steps, x, y);
        };
        pages_.onResized = [this] {
            if (onResized) onResized();
        };
        auto key = [this](PreviewKey k) { return onKey && onKey(k); };
        pages_.onKey = key;
        thumbnails_.onKey = key;
        thumbnails_.onChosen = [this](int page) {
            if (onThumbnailChosen) onThumbnailChosen(page);
        };
        ShowWindow(pages_.hwnd(), SW_SHOW);
    }
    ~Win32PageView() override { KeyHook::remove(this); }
    Win32PageView(const Win32PageView&) = delete;
    Win32PageView& operator=(const Win32PageView&) = delete;
    bool valid() const { return pages_.hwnd() && thumbnails_.hwnd(); }

    // A key pressed in another control of the preview's window; true when the preview used it. The
    // view's own windows take their keys as messages.
    bool keyElsewhere(HWND focus, WPARAM key) {
        if (!focus || focus == pages_.hwnd() || focus == thumbnails_.hwnd()) return false;
        if (focus != parent_ && !IsChild(parent_, focus)) return false;
        const auto k = previewKey(key);
        if (!k) return false;
        wchar_t kind[16] = L"";
        GetClassNameW(focus, kind, 16);
        if ((*k == PreviewKey::Home || *k == PreviewKey::End) && _wcsicmp(kind, L"Edit") == 0) return false;
        // Used after the hook has returned: the key may open the print dialog or close the preview.
        PostMessageW(pages_.hwnd(), previewKeyMessage, WPARAM(*k), 0);
        return true;
    }

    // The area comes in the window's design pixels, as the backend's controls take theirs.
    void setArea(const forms::Rect& design, bool thumbnails) override {
        const forms::Rect r = win32forms::dpi::toScreen(design);
        const int column = win32forms::dpi::toScreen(thumbnailColumnWidth);
        const int left = thumbnails ? r.left + column + win32forms::dpi::toScreen(4) : r.left;
        MoveWindow(thumbnails_.hwnd(), r.left, r.top, column, r.height, TRUE);
        ShowWindow(thumbnails_.hwnd(), thumbnails ? SW_SHOW : SW_HIDE);
        MoveWindow(pages_.hwnd(), left, r.top, std::max(r.width - (left - r.left), 1), r.height, TRUE);
    }
    void lay(const PageList& pages, PageLayoutMode mode, double k, int page) override {
        pages_.lay(pages, mode, k, page);
    }
    void zoomAround(double k, int x, int y) override { pages_.zoomAround(k, x, y); }
    void scrollToPage(int page) override { pages_.scrollToPage(page); }
    ViewSize room() const override {
        const ViewSize view = pages_.clientSize();
        return {std::max(view.width - 2 * pageGap, 1), std::max(view.height - 2 * pageGap, 1)};
    }
    void fillThumbnails(const PageList& pages) override {
        thumbnails_.lay(pages, PageLayoutMode::Continuous, double(thumbnailWidth) / table_.pageWidth(), 1);
    }
    void markThumbnail(int page) override { thumbnails_.mark(page); }
    void focus() override { SetFocus(pages_.hwnd()); }

  private:
    const Table& table_;
    HWND parent_;
    PagesWindow pages_, thumbnails_;
};

LRESULT CALLBACK KeyHook::procedure(int code, WPARAM key, LPARAM flags) {
    const bool pressed = (flags & (LPARAM(1) << 31)) == 0;
    if (code == HC_ACTION && pressed) {
        const HWND focus = GetFocus();
        for (Win32PageView* view : views())
            if (view->keyElsewhere(focus, key)) return 1;
    }
    return CallNextHookEx(nullptr, code, key, flags);
}

} // namespace

std::unique_ptr<PageView> makeNativePageView(HWND parent, const Table& table) {
    auto view = std::make_unique<Win32PageView>(parent, table);
    if (!view->valid()) return nullptr;
    return view;
}

std::unique_ptr<PageView> makePageView(forms::Window& window, const Table& table) {
    const HWND parent = reinterpret_cast<HWND>(window.handle());
    if (forms::backend().name() != "win32" || !IsWindow(parent)) return nullptr;
    return makeNativePageView(parent, table);
}

std::string pagePicture(const Table& table, const PageList& pages, int page, PageLayoutMode mode, double k,
                        const forms::Rect& view) {
    const int w = std::max(view.width, 1), h = std::max(view.height, 1);
    Canvas canvas(w, h, ground);
    if (!canvas.valid()) return {};
    for (const PicturedPage& p : picturedPages(table, pages, page, mode, k, w, h)) {
        const RECT r{int(std::lround(p.x)), int(std::lround(p.y)),
                     int(std::lround(p.x + table.pageWidth() * k)),
                     int(std::lround(p.y + table.pageHeight() * k))};
        drawSheet(canvas.dc(), table, pages, p.page, r, k);
    }
    return canvas.png();
}

} // namespace report
