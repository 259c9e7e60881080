// The part every headless control shares: its state, kept where the backend's helpers can reach it
// from any forms::Control, and the Control interface implemented over it.
#pragma once

#include "headless/Headless.h"

namespace headless::detail {

// Non-zero and never reused within the process, so a stale handle names nothing.
forms::Handle newHandle();

// Calls a handler through a copy: the handler may replace itself or drop the object that holds it.
template <class Handler, class... Args> void fire(const Handler& handler, Args... args) {
    if (!handler) return;
    Handler copy = handler;
    copy(args...);
}

struct ControlState {
    std::string name;
    forms::Kind kind = forms::Kind::Label;
    forms::Handle handle = newHandle();
    forms::Rect rect;
    bool visible = true, enabled = true;
    std::string text;
    unsigned options = 0;
    int page = -1;                    // on this page of a tab control parent; -1: on every page
    forms::Control* parent = nullptr; // container or window; nullptr for a window
    forms::Window* window = nullptr;
    bool modified = false; // edit boxes: typed into since the program last set the text
    Appearance look;
};

class HasState {
  public:
    virtual ~HasState() = default;
    virtual ControlState& state() = 0;
    virtual const ControlState& state() const = 0;
};

ControlState& stateOf(forms::Control&);
// Gives the control the focus of its window (Window.cpp).
void focusOn(forms::Control&);
const ControlState& stateOf(const forms::Control&);

template <class Interface> class ControlImpl : public Interface, public HasState {
  public:
    ControlImpl(forms::Window& window, const forms::ControlSpec& spec) {
        s_.name = spec.name;
        s_.kind = spec.kind;
        s_.rect = spec.rect;
        s_.text = spec.text;
        s_.options = spec.options;
        s_.visible = !(spec.options & forms::Hidden);
        s_.enabled = !(spec.options & forms::Disabled);
        s_.page = spec.page;
        s_.window = &window;
        if (!spec.fontFamily.empty()) s_.look.font = forms::Font{.family = spec.fontFamily};
    }
    ControlImpl() = default;

    ControlState& state() override { return s_; }
    const ControlState& state() const override { return s_; }

    forms::Handle handle() const override { return s_.handle; }
    const std::string& name() const override { return s_.name; }
    forms::Kind kind() const override { return s_.kind; }
    forms::Window& window() override { return *s_.window; }
    forms::Rect rect() const override { return s_.rect; }
    void setRect(const forms::Rect& r) override { s_.rect = r; }
    bool visible() const override { return s_.visible; }
    void setVisible(bool v) override { s_.visible = v; }
    bool enabled() const override { return s_.enabled; }
    void setEnabled(bool e) override { s_.enabled = e; }
    std::string text() const override { return s_.text; }
    void setText(std::string_view t) override { s_.text = t; }
    void setBackColor(forms::Color c) override { s_.look.backColor = c; }
    void setTextColor(forms::Color c) override { s_.look.textColor = c; }
    void setFont(const forms::Font& f) override { s_.look.font = f; }
    void redraw() override { ++s_.look.redraws; }
    void setFocus() override { focusOn(*this); }

  protected:
    ControlState s_;
};

} // namespace headless::detail
