#include "Window.h"

#include "Controls.h"
#include "forms/Keyboard.h"

#include <algorithm>

namespace headless::detail {

namespace {
constexpr int borderWidth = 3, captionHeight = 30;
constexpr forms::Rect screen{0, 0, 1024, 768};

bool isContainer(forms::Kind k) {
    return k == forms::Kind::GroupBox || k == forms::Kind::Frame || k == forms::Kind::TabControl;
}

template <class T> void erase(std::vector<T*>& list, const T* item) {
    std::erase(list, item);
}

// Pops the window off the modal list however showModal leaves.
struct ModalEntry {
    State& state;
    WindowImpl* window;
    ~ModalEntry() { erase(state.modal, window); }
};
} // namespace

WindowImpl::WindowImpl(std::shared_ptr<State> state, const forms::FormSpec& spec) : state_(std::move(state)) {
    s_.name = spec.name;
    s_.kind = forms::Kind::Frame;
    s_.rect = spec.rect;
    s_.text = spec.caption;
    s_.visible = false;
    s_.window = this;
    keepForm(spec);
    for (const auto& c : spec.controls) {
        if (byName_.contains(c.name))
            throw std::invalid_argument("form " + spec.name + " declares " + c.name + " twice");
        forms::Control* parent = this;
        if (!c.parent.empty()) {
            auto p = byName_.find(c.parent);
            if (p == byName_.end())
                throw std::invalid_argument("form " + spec.name + ": the parent " + c.parent + " of " +
                                            c.name + " is not declared before it");
            if (!isContainer(p->second->kind()))
                throw std::invalid_argument("form " + spec.name + ": the parent " + c.parent + " of " +
                                            c.name + " is not a group box, frame or tab control");
            parent = p->second;
        }
        controls_.push_back(makeControl(*this, c));
        stateOf(*controls_.back()).parent = parent;
        byName_.emplace(c.name, controls_.back().get());
    }
    state_->handles[s_.handle] = this;
    for (auto& c : controls_)
        state_->handles[c->handle()] = c.get();
    state_->windows.push_back(this);
}

WindowImpl::~WindowImpl() {
    if (!destroyed_) release();
}

forms::Control* WindowImpl::find(std::string_view controlName) {
    auto c = byName_.find(controlName);
    return c == byName_.end() ? nullptr : c->second;
}

int WindowImpl::clientWidth() const {
    return std::max(0, s_.rect.width - 2 * borderWidth);
}
int WindowImpl::clientHeight() const {
    return std::max(0, s_.rect.height - captionHeight - borderWidth);
}

void WindowImpl::resize(int outerWidth, int outerHeight) {
    setRect({s_.rect.left, s_.rect.top, outerWidth, outerHeight});
}

void WindowImpl::setRect(const forms::Rect& r) {
    bool resized = r.width != s_.rect.width || r.height != s_.rect.height;
    s_.rect = r;
    if (resized) fire(onResized);
}

void WindowImpl::markShown() {
    bool first = shownAt_ == 0;
    shownAt_ = ++state_->shows;
    raise();
    s_.visible = true;
    if (!first) return;
    const auto found = state_->handles.find(owner_);
    const forms::Control* owner = found == state_->handles.end() ? nullptr : found->second;
    const forms::Rect ownerRect = owner ? owner->rect() : forms::Rect{};
    s_.rect = forms::openingPlace(s_.rect, owner ? &ownerRect : nullptr, screen);
    fire(onResized);
    if (!destroyed_) focus_ = forms::keyboard::initialFocus(*this);
}

void WindowImpl::showModal() {
    if (destroyed_) return;
    if (forms::eventWindow() != s_.handle) owner_ = forms::eventWindow();
    markShown();
    forms::Observer* observer = state_->observer();
    if (!observer) {
        state_->failures.push_back("modal window " + s_.text + " shown with no observer to act on it");
        destroy();
        return;
    }
    {
        state_->modal.push_back(this);
        ModalEntry entry{*state_, this};
        observer->windowShown(*this, true);
    }
    if (destroyed_) return;
    state_->failures.push_back("modal window " + s_.text + " left open");
    destroy();
}

void WindowImpl::show() {
    if (destroyed_) return;
    markShown();
    if (forms::Observer* observer = state_->observer()) observer->windowShown(*this, false);
}

void WindowImpl::destroy() {
    if (destroyed_ || destroying_) return;
    destroying_ = true;
    fire(onDestroying);
    release();
    destroyed_ = true;
}

void WindowImpl::release() {
    s_.visible = false;
    state_->handles.erase(s_.handle);
    for (auto& c : controls_)
        state_->handles.erase(c->handle());
    erase(state_->windows, this);
    erase(state_->modal, this);
}

void focusOn(forms::Control& c) {
    if (auto* w = dynamic_cast<WindowImpl*>(&c.window()); w && w != &c) w->focusOn(&c);
}

const WindowImpl* WindowImpl::blocker() const {
    for (const WindowImpl* m : state_->modal)
        if (m->owner_ == s_.handle) return m;
    return nullptr;
}

} // namespace headless::detail
