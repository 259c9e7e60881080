// How a backend's control turns its native notifications into portable events: an event is raised
// inside an EventScope of its window, never while the program changes the control itself, nor once
// the window is destroyed.
#pragma once

#include "forms/Forms.h"

namespace forms {

class EventGate {
  public:
    explicit EventGate(Window& window) : window_(window) {}

    // The handler runs from a copy: it may replace itself.
    template <class F, class... A> void raise(const F& handler, A... args) const {
        if (!handler || quiet_ > 0 || window_.destroyed()) return;
        EventScope acting(window_);
        F copy = handler;
        copy(args...);
    }
    // Whether a change the control signals comes from the user rather than from the program.
    bool byUser() const { return quiet_ == 0; }

    // Programmatic changes run under Quiet: the notifications they cause raise no portable event.
    class Quiet {
      public:
        explicit Quiet(EventGate& gate) : gate_(gate) { ++gate_.quiet_; }
        ~Quiet() { --gate_.quiet_; }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

      private:
        EventGate& gate_;
    };

  private:
    Window& window_;
    int quiet_ = 0;
};

} // namespace forms
