#pragma once

#include "ControlBase.h"

namespace win32forms {

// The system's combo box: the program's calls and a sibling's CB_* messages on the handle work on the
// same items. onUserSelected fires when the user chooses an item, not for CB_SETCURSEL.
class ComboBox final : public ControlBase<forms::ComboBox> {
  public:
    explicit ComboBox(const Context&);
    void setText(std::string_view) override;
    forms::Rect rect() const override;
    void setRect(const forms::Rect&) override;
    int count() const override;
    std::string itemText(int index) const override;
    int addItem(std::string_view text) override;
    void clear() override;
    int currentIndex() const override;
    void setCurrentIndex(int index) override;
    void command(WORD code) override;

  private:
    bool editable() const;
    void fitClosedHeight(int height);
    int closedHeight_;
};

} // namespace win32forms
