#include "TabControl.h"

#include "Window.h"

namespace win32forms {

namespace {
std::vector<std::string> lines(std::string_view text) {
    std::vector<std::string> result;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        result.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return result;
        start = end + 1;
    }
}

void putTitle(HWND tabs, UINT message, int page, std::string_view title) {
    std::wstring t = wide(title);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = t.data();
    SendMessageW(tabs, message, page, reinterpret_cast<LPARAM>(&item));
}

LRESULT relayed(HWND h, UINT message, WPARAM w, LPARAM l) {
    LRESULT result = 0;
    return relayToChild(message, w, l, result) ? result : Subclass::original(h, message, w, l);
}
} // namespace

TabControl::TabControl(const Context& c)
    : ControlBase(c, createChild(c, WC_TABCONTROLW, WS_TABSTOP | WS_CLIPCHILDREN)), relay_(live(), relayed) {
    const std::vector<std::string> titles = lines(c.spec.text);
    for (std::size_t i = 0; i < titles.size(); ++i)
        putTitle(live(), TCM_INSERTITEMW, int(i), titles[i]);
    const RECT area = displayArea();
    forms::ControlSpec page;
    page.name = c.spec.name;
    page.rect = dpi::toDesign(
        {int(area.left), int(area.top), int(area.right - area.left), int(area.bottom - area.top)});
    for (std::size_t i = 0; i < titles.size(); ++i) {
        page.options = i == 0 ? 0u : unsigned(forms::Hidden);
        pages_.push_back(createPanel(Context{c.window, c.backend, page, live()}));
    }
}

RECT TabControl::displayArea() const {
    RECT r{};
    GetClientRect(live(), &r);
    SendMessageW(live(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
    return r;
}

void TabControl::showCurrentPage() {
    const int current = currentPage();
    for (std::size_t i = 0; i < pages_.size(); ++i)
        ShowWindow(pages_[i], int(i) == current ? SW_SHOWNA : SW_HIDE);
}

std::string TabControl::text() const {
    std::string titles;
    for (int i = 0; i < pageCount(); ++i) {
        wchar_t buffer[256] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = buffer;
        item.cchTextMax = int(std::size(buffer));
        SendMessageW(live(), TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
        titles += (i ? "\n" : "") + utf8(buffer);
    }
    return titles;
}

void TabControl::setText(std::string_view t) {
    const std::vector<std::string> titles = lines(t);
    for (int i = 0; i < pageCount() && i < int(titles.size()); ++i)
        putTitle(live(), TCM_SETITEMW, i, titles[i]);
}

void TabControl::setRect(const forms::Rect& r) {
    ControlBase::setRect(r);
    if (!live()) return;
    const RECT area = displayArea();
    for (HWND page : pages_)
        MoveWindow(page, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

int TabControl::pageCount() const {
    return live() ? int(SendMessageW(live(), TCM_GETITEMCOUNT, 0, 0)) : 0;
}

int TabControl::currentPage() const {
    return live() ? int(SendMessageW(live(), TCM_GETCURSEL, 0, 0)) : -1;
}

// The control tells its parent of the user's choice only; this says it for the program's.
void TabControl::setCurrentPage(int page) {
    if (!live() || page < 0 || page >= pageCount() || page == currentPage()) return;
    SendMessageW(live(), TCM_SETCURSEL, page, 0);
    showCurrentPage();
    raise(onPageChanged);
}

HWND TabControl::childArea(int page) {
    if (!live()) return nullptr;
    if (page < 0) return live();
    return page < int(pages_.size()) ? pages_[page] : nullptr;
}

LRESULT TabControl::notified(const NMHDR& h) {
    if (h.code == TCN_SELCHANGE) {
        showCurrentPage();
        raise(onPageChanged);
    }
    return 0;
}

void TabControl::detach() {
    pages_.clear();
    ControlBase::detach();
}

} // namespace win32forms
