#pragma once

#include "Control.h"
#include "State.h"

#include <map>
#include <memory>

namespace headless::detail {

class WindowImpl : public ControlImpl<forms::Window> {
  public:
    WindowImpl(std::shared_ptr<State>, const forms::FormSpec&);
    ~WindowImpl() override;

    forms::Control* find(std::string_view controlName) override;
    const std::string& formName() const override { return s_.name; }
    int clientWidth() const override;
    int clientHeight() const override;
    int outerWidth() const override { return s_.rect.width; }
    void resize(int outerWidth, int outerHeight) override;
    void setRect(const forms::Rect&) override;
    void showModal() override;
    void show() override;
    void destroy() override;
    bool destroyed() const override { return destroyed_; }
    forms::Control* focusedControl() override { return focus_; }
    void focusOn(forms::Control* c) { focus_ = c; }

    const std::vector<std::unique_ptr<forms::Control>>& controls() const { return controls_; }
    // The open modal window this one owns, which keeps the user from it; or nullptr.
    const WindowImpl* blocker() const;
    // Brings the window in front of the others, as showing it or the user's click in it does.
    void raise() { raisedAt_ = ++state_->raises; }
    int raisedAt() const { return raisedAt_; }
    forms::Handle owner() const { return owner_; }

  private:
    void markShown();
    void release(); // takes the window and its controls off the backend's lists

    std::shared_ptr<State> state_;
    std::vector<std::unique_ptr<forms::Control>> controls_;
    std::map<std::string, forms::Control*, std::less<>> byName_;
    int shownAt_ = 0; // 0: never shown
    int raisedAt_ = 0;
    forms::Handle owner_ = 0; // of a modal window: the window whose handler showed it
    forms::Control* focus_ = nullptr;
    bool destroying_ = false, destroyed_ = false;
};

} // namespace headless::detail
