#pragma once

#include "ControlBase.h"

#include <QListWidget>

namespace qtforms {

// A list box whose every item has a check box.
class CheckListBox final : public ControlBase<forms::CheckListBox, QListWidget> {
  public:
    explicit CheckListBox(const Context&);
    int count() const override;
    int addItem(std::string_view) override;
    std::string itemText(int index) const override;
    bool checked(int index) const override;
    void setChecked(int index, bool) override;
    void clear() override;
    int currentIndex() const override;
    void setCurrentIndex(int) override;

  protected:
    QPalette::ColorRole backRole() const override { return QPalette::Base; }

  private:
    QListWidgetItem* item(int index) const;
};

} // namespace qtforms
