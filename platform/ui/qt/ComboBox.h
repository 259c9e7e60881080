#pragma once

#include "ControlBase.h"

#include <QComboBox>

namespace qtforms {

// A combo box; with DropDownList it has no edit field. Adding items never selects one.
class ComboBox final : public ControlBase<forms::ComboBox, QComboBox> {
  public:
    explicit ComboBox(const Context&);
    std::string text() const override;
    void setText(std::string_view) override;
    int count() const override;
    std::string itemText(int index) const override;
    int addItem(std::string_view) override;
    void clear() override;
    int currentIndex() const override;
    void setCurrentIndex(int) override;

  protected:
    QPalette::ColorRole backRole() const override { return QPalette::Base; }
};

} // namespace qtforms
