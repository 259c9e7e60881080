#pragma once

#include "ControlBase.h"

#include <QDateEdit>

namespace qtforms {

// A date box with a calendar that drops down.
class DatePicker final : public ControlBase<forms::DatePicker, QDateEdit> {
  public:
    explicit DatePicker(const Context&);
    std::string text() const override;
    void setText(std::string_view) override; // "YYYY-MM-DD"
    forms::Date date() const override;
    void setDate(const forms::Date&) override;

  protected:
    QPalette::ColorRole backRole() const override { return QPalette::Base; }
};

} // namespace qtforms
