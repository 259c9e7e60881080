#pragma once

#include "ControlBase.h"

namespace win32forms {

class Button final : public ControlBase<forms::Button> {
  public:
    explicit Button(const Context&);
    void command(WORD code) override;
};

} // namespace win32forms
