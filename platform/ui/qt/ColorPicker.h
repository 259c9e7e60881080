#pragma once

#include "ControlBase.h"

#include <QToolButton>

namespace qtforms {

// A swatch of the chosen colour; clicking it opens the colour dialog.
class ColorPicker final : public ControlBase<forms::ColorPicker, QToolButton> {
  public:
    explicit ColorPicker(const Context&);
    forms::Color color() const override { return color_; }
    void setColor(forms::Color) override;

  private:
    void choose();
    forms::Color color_ = 0;
};

} // namespace qtforms
