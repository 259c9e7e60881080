#include "Window.h"
#include "forms/Dialogs.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace headless {

namespace detail {

class TimerImpl : public forms::Timer {
  public:
    explicit TimerImpl(std::shared_ptr<State> state) : state_(std::move(state)) {
        state_->timers.push_back(this);
    }
    ~TimerImpl() override { std::erase(state_->timers, this); }
    void start(int milliseconds) override {
        period_ = std::max(milliseconds, 1);
        due_ = state_->now + period_;
        order_ = ++state_->timerStarts;
        active_ = true;
    }
    void stop() override { active_ = false; }
    bool active() const override { return active_; }

    // Orders timers by when they fall due, then by when they were started.
    bool dueBefore(const TimerImpl& other) const {
        return due_ != other.due_ ? due_ < other.due_ : order_ < other.order_;
    }
    long long due() const { return due_; }
    void elapse() {
        due_ += period_;
        fire(onTimeout);
    }

  private:
    std::shared_ptr<State> state_;
    int period_ = 1;
    long long due_ = 0, order_ = 0;
    bool active_ = false;
};

namespace {

int escapeAnswer(forms::Buttons b) {
    switch (b) {
    case forms::Buttons::Ok:
        return forms::IDOK;
    case forms::Buttons::YesNo:
        return forms::IDNO;
    case forms::Buttons::OkCancel:
    case forms::Buttons::YesNoCancel:
        return forms::IDCANCEL;
    }
    return forms::IDCANCEL;
}

class Backend : public HeadlessBackend {
  public:
    Backend() : state_(std::make_shared<State>()) { state_->backend = this; }
    ~Backend() override { state_->backend = nullptr; }

    std::string name() const override { return "headless"; }
    std::unique_ptr<forms::Window> createWindow(const forms::FormSpec& spec) override {
        return std::make_unique<WindowImpl>(state_, spec);
    }
    forms::Control* findByHandle(forms::Handle h) override {
        auto c = state_->handles.find(h);
        return c == state_->handles.end() ? nullptr : c->second;
    }
    std::vector<forms::TopLevel> topLevelWindows() override {
        // Front to back, as Windows enumerates them: the window shown or used last lies on top.
        std::vector<WindowImpl*> shown;
        for (WindowImpl* w : state_->windows)
            if (w->visible()) shown.push_back(w);
        std::stable_sort(shown.begin(), shown.end(), [](const WindowImpl* a, const WindowImpl* b) {
            return a->raisedAt() > b->raisedAt();
        });
        std::vector<forms::TopLevel> out;
        for (const WindowImpl* w : shown)
            out.push_back({w->handle(), w->text()});
        return out;
    }
    int messageBox(const forms::MessageBoxInfo& info) override {
        boxes_.push_back(info);
        addFailure("unexpected message box \"" + info.text + "\" (title \"" + info.title + "\")");
        return escapeAnswer(info.buttons);
    }
    // forms::chooseFont, forms::popupMenu and forms::saveFileName asked the observer already: reaching the
    // backend means nobody answered.
    std::optional<forms::Font> chooseFont(const forms::Font& initial) override {
        addFailure("unexpected font dialog (" + forms::fontText(initial) + ")");
        return std::nullopt;
    }
    int popupMenu(const std::vector<std::string>& items) override {
        std::string detail;
        for (const auto& item : items)
            detail += (detail.empty() ? "" : "\n") + item;
        addFailure("unexpected popup menu (" + detail + ")");
        return -1;
    }
    std::optional<std::string> saveFileName(const std::string&, const std::string& suggestedName,
                                            const std::string&) override {
        addFailure("unexpected save dialog (" + suggestedName + ")");
        return std::nullopt;
    }
    std::unique_ptr<forms::Timer> createTimer() override { return std::make_unique<TimerImpl>(state_); }
    void setWaitCursor(bool on) override {
        if (on) {
            ++waitDepth_;
            ++waitShows_;
        } else if (waitDepth_ == 0) {
            addFailure("wait cursor switched off more often than on");
        } else {
            --waitDepth_;
        }
    }
    void processEvents() override {}
    bool grab(forms::Window&, const std::string&) override { return false; }

    void advance(int ms) override {
        const long long until = state_->now + std::max(ms, 0);
        while (TimerImpl* next = nextDue(until)) {
            state_->now = next->due();
            next->elapse();
        }
        state_->now = until;
    }
    long long now() const override { return state_->now; }
    std::vector<std::string> takeFailures() override { return std::exchange(state_->failures, {}); }
    void addFailure(std::string f) override { state_->failures.push_back(std::move(f)); }
    const std::vector<forms::MessageBoxInfo>& messageBoxes() const override { return boxes_; }
    forms::Date today() const override { return today_ ? *today_ : forms::localDate(); }
    void setToday(const forms::Date& d) override { today_ = d; }
    int waitCursorDepth() const override { return waitDepth_; }
    int waitCursorShows() const override { return waitShows_; }

  private:
    TimerImpl* nextDue(long long until) const {
        TimerImpl* next = nullptr;
        for (TimerImpl* t : state_->timers)
            if (t->active() && t->due() <= until && (!next || t->dueBefore(*next))) next = t;
        return next;
    }

    std::shared_ptr<State> state_;
    std::vector<forms::MessageBoxInfo> boxes_;
    std::optional<forms::Date> today_;
    int waitDepth_ = 0, waitShows_ = 0;
};

} // namespace
} // namespace detail

std::unique_ptr<HeadlessBackend> makeHeadlessBackend() {
    return std::make_unique<detail::Backend>();
}

HeadlessBackend& installedBackend() {
    auto* b = dynamic_cast<HeadlessBackend*>(&forms::backend());
    if (!b) throw std::logic_error("the installed user-interface backend is not the headless one");
    return *b;
}

const Appearance& appearance(const forms::Control& c) {
    return detail::stateOf(c).look;
}

} // namespace headless
