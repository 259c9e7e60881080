#pragma once

#include "ControlBase.h"

#include <QLabel>

namespace qtforms {

// Plain and transparent labels; a transparent one never paints a background.
class Label final : public ControlBase<forms::Label, QLabel> {
  public:
    explicit Label(const Context&);
    std::string text() const override;
    void setText(std::string_view) override;
    void setBackColor(forms::Color) override;
};

} // namespace qtforms
