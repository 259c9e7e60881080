#pragma once

#include "ControlBase.h"

#include <QPushButton>

namespace qtforms {

class Button final : public ControlBase<forms::Button, QPushButton> {
  public:
    explicit Button(const Context&);
    std::string text() const override;
    void setText(std::string_view) override;

  private:
    void showKey();
    std::string key_;
};

} // namespace qtforms
