#pragma once

#include "Bitmaps.h"
#include "ControlBase.h"
#include "Subclass.h"

#include <array>
#include <optional>

namespace win32forms {

// Image and graphic buttons: an owner-drawn button showing the picture of its state (normal, mouse
// over, pressed) stretched over it, or the colour of its state, and its caption centred on top.
class ImageButton final : public ControlBase<forms::ImageButton> {
  public:
    explicit ImageButton(const Context&);
    void setPictures(const std::string& normal, const std::string& hover,
                     const std::string& pressed) override;
    void setStateColors(forms::Color normal, forms::Color hover, forms::Color pressed) override;

  private:
    enum State { Normal, Hover, Pressed };
    void command(WORD code) override;
    bool drawItem(const DRAWITEMSTRUCT&) override;
    void drawFace(HDC, const RECT&, State) const;
    LRESULT watchMouse(HWND, UINT, WPARAM, LPARAM);

    std::array<Bitmap, 3> pictures_; // by state; a state without one shows the normal one
    std::optional<std::array<forms::Color, 3>> colors_;
    bool hover_ = false;
    Subclass mouse_;
};

} // namespace win32forms
