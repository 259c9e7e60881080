#pragma once

#include "ControlBase.h"

namespace win32forms {

// onClick fires when the user toggles it, after the toggle.
class CheckBox final : public ControlBase<forms::CheckBox> {
  public:
    explicit CheckBox(const Context&);
    bool checked() const override;
    void setChecked(bool) override;
    void command(WORD code) override;
};

} // namespace win32forms
