#pragma once

#include "ControlBase.h"

namespace win32forms {

// A thin bar the user drags with the mouse: a line follows the mouse while the button is down, and
// the edge where it is let go is reported. The bar itself stays where it is; the window places it.
class Splitter final : public ControlBase<forms::Splitter> {
  public:
    explicit Splitter(const Context&);

  private:
    static LRESULT CALLBACK procedure(HWND, UINT, WPARAM, LPARAM);
    LRESULT onMessage(UINT, WPARAM, LPARAM);
    int along(POINT inParent) const { return acrossX_ ? inParent.x : inParent.y; }
    POINT inParent(LPARAM) const;
    void moveLine(int edge);
    void endDrag();

    bool acrossX_;
    int grabOffset_ = 0;
    HWND line_ = nullptr; // while dragging
};

} // namespace win32forms
