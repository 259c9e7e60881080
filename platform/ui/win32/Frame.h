#pragma once

#include "ControlBase.h"

namespace win32forms {

// A sunken panel that holds controls.
class Frame final : public ControlBase<forms::Frame> {
  public:
    explicit Frame(const Context&);
    HWND childArea(int) override { return live(); }
};

} // namespace win32forms
