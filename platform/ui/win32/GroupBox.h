#pragma once

#include "ControlBase.h"

namespace win32forms {

// A captioned frame that holds controls: a panel of ours (its handle, relaying its children's
// notifications) with the system's group box drawn across it.
class GroupBox final : public ControlBase<forms::GroupBox> {
  public:
    explicit GroupBox(const Context&);
    std::string text() const override;
    void setText(std::string_view) override;
    void setFont(const forms::Font&) override;
    void setCaptionColor(forms::Color) override;
    HWND childArea(int) override { return live(); }
    void childAdded() override;
    void setRect(const forms::Rect&) override;
    HBRUSH colors(HDC, UINT message) override;
    void detach() override;

  private:
    HWND frame_;
    std::optional<forms::Color> captionColor_;
};

} // namespace win32forms
