#pragma once

#include "ControlBase.h"

namespace win32forms {

// A button painted in the colour; a click opens the system's colour dialog, and onChanged fires when
// the user chose another colour.
class ColorPicker final : public ControlBase<forms::ColorPicker> {
  public:
    explicit ColorPicker(const Context&);
    forms::Color color() const override { return color_; }
    void setColor(forms::Color) override;
    void command(WORD code) override;
    bool drawItem(const DRAWITEMSTRUCT&) override;

  private:
    void choose();
    forms::Color color_ = 0;
    COLORREF custom_[16]{};
};

} // namespace win32forms
