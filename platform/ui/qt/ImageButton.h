#pragma once

#include "ControlBase.h"

#include <QAbstractButton>

#include <array>
#include <optional>

namespace qtforms {

class ImageButtonWidget final : public QAbstractButton {
  public:
    enum State { Normal, Hover, Pressed };
    explicit ImageButtonWidget(QWidget* parent);
    std::array<QPixmap, 3> pictures;             // by state; a state without one shows the normal one
    std::optional<std::array<QColor, 3>> colors; // by state, painted when there are no pictures

  protected:
    void paintEvent(QPaintEvent*) override;
    QSize sizeHint() const override { return {75, 23}; }
};

// Image and graphic buttons: the caption centred over the picture of the button's state.
class ImageButton final : public ControlBase<forms::ImageButton, ImageButtonWidget> {
  public:
    explicit ImageButton(const Context&);
    std::string text() const override;
    void setText(std::string_view) override;
    void setPictures(const std::string& normal, const std::string& hover,
                     const std::string& pressed) override;
    void setStateColors(forms::Color normal, forms::Color hover, forms::Color pressed) override;

  private:
    void showKey();
    std::string key_;
};

} // namespace qtforms
