#pragma once

#include "ControlBase.h"

namespace win32forms {

// The system's date picker; its text is the date as yyyy-MM-dd.
class DatePicker final : public ControlBase<forms::DatePicker> {
  public:
    explicit DatePicker(const Context&);
    std::string text() const override;
    void setText(std::string_view) override;
    forms::Date date() const override;
    void setDate(const forms::Date&) override;
    LRESULT notified(const NMHDR&) override;
};

} // namespace win32forms
