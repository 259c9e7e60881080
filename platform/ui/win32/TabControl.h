#pragma once

#include "ControlBase.h"
#include "Subclass.h"

#include <vector>

namespace win32forms {

// A SysTabControl32 titled by the design text's lines. Each page is a panel over the control's
// display area that holds the page's controls and is shown only while its page is current; a
// control on no particular page sits on the tab control itself, over every page.
class TabControl final : public ControlBase<forms::TabControl> {
  public:
    explicit TabControl(const Context&);
    std::string text() const override;
    void setText(std::string_view) override;
    void setRect(const forms::Rect&) override;
    int pageCount() const override;
    int currentPage() const override;
    void setCurrentPage(int) override;
    HWND childArea(int page) override;
    void detach() override;

  private:
    LRESULT notified(const NMHDR&) override;
    RECT displayArea() const;
    void showCurrentPage();

    std::vector<HWND> pages_;
    Subclass relay_; // for the controls on the tab control itself
};

} // namespace win32forms
