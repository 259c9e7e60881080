#pragma once

#include "ControlBase.h"
#include "ImageLists.h"
#include "Subclass.h"

#include <map>

namespace win32forms {

// A ToolbarWindow32 whose buttons and separators are counted together from 0, as the control
// counts them; a hidden button keeps its index. Each carries a command number of its own, by which
// the control reports its clicks and asks for its tooltip.
class ToolBar final : public ControlBase<forms::ToolBar> {
  public:
    explicit ToolBar(const Context&);
    ~ToolBar() override;
    int buttonCount() const override;
    int addButton(const forms::ToolButton&) override;
    void removeButton(int index) override;
    forms::ToolButton button(int index) const override;
    bool buttonVisible(int index) const override;
    void setButtonVisible(int index, bool) override;
    void setListStyle(bool) override;
    bool listStyle() const override;
    void setPictureGroup(const std::string& group) override;
    // The keyboard on the focused toolbar: Left and Right move the highlighted button, Enter and
    // Space press it. True when the key was used.
    bool key(WPARAM virtualKey);

  private:
    bool pressable(int index) const;
    LRESULT hook(HWND, UINT, WPARAM, LPARAM);
    void command(WORD code, WORD id) override;
    LRESULT notified(const NMHDR&) override;
    std::optional<TBBUTTON> at(int index) const;
    void relayout();

    std::map<int, std::string> tooltips_;  // by command number
    std::map<int, std::string> shortcuts_; // by command number
    int nextCommand_ = 1;
    ImageList pictures_;
    Subclass background_; // the back colour, which the control itself does not take; the focus
};

} // namespace win32forms
