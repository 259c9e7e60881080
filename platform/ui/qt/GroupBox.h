#pragma once

#include "ControlBase.h"

#include <QGroupBox>

namespace qtforms {

// A group box whose caption has its own colour, apart from the text colour its children inherit.
class CaptionedGroupBox final : public QGroupBox {
  public:
    using QGroupBox::QGroupBox;
    QColor captionColor;

  protected:
    void paintEvent(QPaintEvent*) override;
};

class GroupBox final : public ControlBase<forms::GroupBox, CaptionedGroupBox> {
  public:
    explicit GroupBox(const Context&);
    std::string text() const override;
    void setText(std::string_view) override;
    void setCaptionColor(forms::Color) override;
    QWidget* childArea(int) override;
};

} // namespace qtforms
