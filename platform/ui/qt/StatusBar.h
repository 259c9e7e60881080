#pragma once

#include "ControlBase.h"

#include <QFrame>
#include <QLabel>

namespace qtforms {

// A row of sunken parts side by side; the design text's lines are the parts and their texts.
class StatusBar final : public ControlBase<forms::StatusBar, QFrame> {
  public:
    explicit StatusBar(const Context&);
    std::string text() const override { return partText(0); }
    void setText(std::string_view t) override { setPartText(0, t); }
    void setPartWidths(const std::vector<int>& widths) override;
    int partCount() const override;
    std::string partText(int part) const override;
    void setPartText(int part, std::string_view) override;

  private:
    QLabel* part(int index) const;
    std::vector<QLabel*> parts_;
};

} // namespace qtforms
