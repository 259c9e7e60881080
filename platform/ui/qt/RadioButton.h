#pragma once

#include "ControlBase.h"

#include <QRadioButton>

namespace qtforms {

// Radio buttons with the same parent form one choice.
class RadioButton final : public ControlBase<forms::RadioButton, QRadioButton> {
  public:
    explicit RadioButton(const Context&);
    std::string text() const override;
    void setText(std::string_view) override;
    bool checked() const override;
    void setChecked(bool) override;
    void setPicture(const std::string& png) override;
};

} // namespace qtforms
