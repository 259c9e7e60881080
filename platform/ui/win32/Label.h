#pragma once

#include "ControlBase.h"

namespace win32forms {

// A static text; the transparent kind lets its parent show through and takes no back colour.
class Label final : public ControlBase<forms::Label> {
  public:
    explicit Label(const Context&);
    void setText(std::string_view) override;
    void setBackColor(forms::Color) override;
    HBRUSH colors(HDC, UINT message) override;

  private:
    bool transparent() const { return kind() == forms::Kind::TransparentLabel; }
};

} // namespace win32forms
