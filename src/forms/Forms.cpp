#include "Forms.h"

#include "store/LocalTime.h"

#include <algorithm>
#include <ctime>
#include <stdexcept>
#include <vector>

namespace forms {

namespace {
std::unique_ptr<Backend>& theBackend() {
    static std::unique_ptr<Backend> instance;
    return instance;
}

// The events being handled, innermost last.
struct Event {
    Handle window;
    std::uint64_t serial;
};
std::vector<Event>& eventWindows() {
    static std::vector<Event> stack;
    return stack;
}
} // namespace

Backend& backend() {
    if (!theBackend()) throw std::logic_error("no user-interface backend installed");
    return *theBackend();
}

bool hasBackend() {
    return theBackend() != nullptr;
}

void installBackend(std::unique_ptr<Backend> b) {
    theBackend() = std::move(b);
}

void removeBackend() {
    theBackend().reset();
}

Date localDate() {
    const std::tm local = text::localTime(std::time(nullptr));
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

Control& Window::control(std::string_view controlName) {
    if (Control* c = find(controlName)) return *c;
    throw std::out_of_range("form " + formName() + " has no control " + std::string(controlName));
}

void Window::requestClose() {
    if (destroyed()) return;
    EventScope scope(*this);
    sendMessage(handle(), WM_CLOSE, 0, 0);
}

WindowProc setWindowProc(Handle h, WindowProc p) {
    return hasBackend() ? backend().setWindowProc(h, p) : nullptr;
}

std::intptr_t callWindowProc(WindowProc p, Handle h, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) {
    if (!hasBackend()) return 0;
    return backend().callWindowProc(p, h, message, wParam, lParam);
}

std::intptr_t SUITE_CALL defaultWindowProc(Handle h, std::uint32_t message, std::uintptr_t wParam,
                                           std::intptr_t lParam) {
    return hasBackend() ? backend().defaultWindowProc(h, message, wParam, lParam) : 0;
}

std::intptr_t sendMessage(Handle h, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    return hasBackend() ? backend().sendMessage(h, message, wParam, lParam) : CB_ERR;
}

WindowProc Backend::setWindowProc(Handle h, WindowProc p) {
    auto* w = dynamic_cast<Window*>(findByHandle(h));
    if (!w) return nullptr;
    WindowProc old = w->procedure() ? w->procedure() : forms::defaultWindowProc;
    w->setProcedure(p == forms::defaultWindowProc ? nullptr : p);
    return old;
}

std::intptr_t Backend::callWindowProc(WindowProc p, Handle h, std::uint32_t message, std::uintptr_t wParam,
                                      std::intptr_t lParam) {
    return (p ? p : forms::defaultWindowProc)(h, message, wParam, lParam);
}

std::intptr_t Backend::defaultWindowProc(Handle h, std::uint32_t message, std::uintptr_t, std::intptr_t) {
    if (message == WM_CLOSE) {
        if (auto* w = dynamic_cast<Window*>(findByHandle(h))) w->destroy();
    }
    return 0;
}

int ComboBox::findExact(std::string_view text, int start) const {
    for (int i = start + 1; i < count(); ++i)
        if (itemText(i) == text) return i;
    return -1;
}

std::intptr_t Backend::sendMessage(Handle h, std::uint32_t message, std::uintptr_t wParam,
                                   std::intptr_t lParam) {
    if (message == WM_CLOSE) {
        auto* w = dynamic_cast<Window*>(findByHandle(h));
        return w ? callWindowProc(w->procedure(), h, message, wParam, lParam) : 0;
    }
    auto* combo = dynamic_cast<ComboBox*>(findByHandle(h));
    if (!combo) return CB_ERR;
    const char* text = reinterpret_cast<const char*>(lParam);
    switch (message) {
    case CB_RESETCONTENT:
        combo->clear();
        return 0;
    case CB_ADDSTRING:
        return text ? combo->addItem(text) : CB_ERR;
    case CB_FINDSTRINGEXACT:
        return text ? combo->findExact(text, int(std::intptr_t(wParam))) : CB_ERR;
    case CB_SETCURSEL: {
        // As on Windows: an index outside the list clears the selection and answers CB_ERR.
        const auto index = std::intptr_t(wParam);
        const bool inside = index >= 0 && index < combo->count();
        combo->setCurrentIndex(inside ? int(index) : -1);
        return inside ? index : CB_ERR;
    }
    case CB_GETCURSEL:
        return combo->currentIndex();
    default:
        return 0;
    }
}

int showMessageBox(const MessageBoxInfo& info) {
    Backend& b = backend();
    if (Observer* o = b.observer())
        if (auto answer = o->messageBox(info)) return *answer;
    return b.messageBox(info);
}

Handle eventWindow() {
    return eventWindows().empty() ? 0 : eventWindows().back().window;
}

std::uint64_t eventSerial() {
    return eventWindows().empty() ? 0 : eventWindows().back().serial;
}

EventScope::EventScope(const Control& window) {
    static std::uint64_t raised = 0;
    eventWindows().push_back({window.handle(), ++raised});
}

EventScope::~EventScope() {
    eventWindows().pop_back();
}

Rect openingPlace(const Rect& window, const Rect* owner, const Rect& screen) {
    const Rect& around = owner ? *owner : screen;
    Rect r = window;
    // A window larger than the screen is made to fit it, so that all of it can be reached.
    r.width = std::min(r.width, screen.width);
    r.height = std::min(r.height, screen.height);
    r.left = around.left + (around.width - r.width) / 2;
    r.top = around.top + (around.height - r.height) / 2;
    r.left = std::max(screen.left, std::min(r.left, screen.left + screen.width - r.width));
    r.top = std::max(screen.top, std::min(r.top, screen.top + screen.height - r.height));
    return r;
}

namespace {
WaitCursorTally& tally() {
    static WaitCursorTally t;
    return t;
}
} // namespace

WaitCursor::WaitCursor() {
    ++tally().shows;
    ++tally().depth;
    backend().setWaitCursor(true);
}

WaitCursor::~WaitCursor() {
    --tally().depth;
    backend().setWaitCursor(false);
}

WaitCursorTally waitCursorTally() {
    return tally();
}

} // namespace forms
