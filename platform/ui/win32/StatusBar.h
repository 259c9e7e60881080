#pragma once

#include "ControlBase.h"

namespace win32forms {

// The system's status bar at the design place, with parts; a width below 0 takes the rest of the bar.
class StatusBar final : public ControlBase<forms::StatusBar> {
  public:
    explicit StatusBar(const Context&);
    void setPartWidths(const std::vector<int>& widths) override;
    int partCount() const override;
    std::string partText(int part) const override;
    void setPartText(int part, std::string_view) override;

  private:
    int parts_ = 0;
};

} // namespace win32forms
