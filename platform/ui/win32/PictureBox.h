#pragma once

#include "Bitmaps.h"
#include "ControlBase.h"

namespace win32forms {

// A picture stretched over the box, drawn by its owner.
class PictureBox final : public ControlBase<forms::PictureBox> {
  public:
    explicit PictureBox(const Context&);
    void setPicture(const std::string& png) override;
    bool hasPicture() const override { return hasPicture_; }

  private:
    bool drawItem(const DRAWITEMSTRUCT&) override;
    Bitmap picture_;
    bool hasPicture_ = false; // given one, even if it could not be read
};

} // namespace win32forms
