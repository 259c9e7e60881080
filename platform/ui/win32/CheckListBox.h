#pragma once

#include "ControlBase.h"

namespace win32forms {

// Check items in a list view with check boxes, one column and no header.
class CheckListBox final : public ControlBase<forms::CheckListBox> {
  public:
    explicit CheckListBox(const Context&);

    int count() const override;
    int addItem(std::string_view text) override;
    std::string itemText(int index) const override;
    bool checked(int index) const override;
    void setChecked(int index, bool) override;
    void clear() override;
    int currentIndex() const override;
    void setCurrentIndex(int) override;
    void setEnabled(bool) override;

  private:
    LRESULT notified(const NMHDR&) override;
    void fitColumn();
};

} // namespace win32forms
