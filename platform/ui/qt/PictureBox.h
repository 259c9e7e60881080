#pragma once

#include "ControlBase.h"

#include <QLabel>

namespace qtforms {

// A picture stretched over the control.
class PictureBox final : public ControlBase<forms::PictureBox, QLabel> {
  public:
    explicit PictureBox(const Context&);
    void setPicture(const std::string& png) override;
    bool hasPicture() const override { return hasPicture_; }

  private:
    bool hasPicture_ = false; // given one, whether or not it could be drawn
};

} // namespace qtforms
