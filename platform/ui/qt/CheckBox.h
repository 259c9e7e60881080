#pragma once

#include "ControlBase.h"

#include <QCheckBox>

namespace qtforms {

class CheckBox final : public ControlBase<forms::CheckBox, QCheckBox> {
  public:
    explicit CheckBox(const Context&);
    std::string text() const override;
    void setText(std::string_view) override;
    bool checked() const override;
    void setChecked(bool) override;
};

} // namespace qtforms
