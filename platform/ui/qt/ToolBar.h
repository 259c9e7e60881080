#pragma once

#include "ControlBase.h"

#include <QIcon>
#include <QToolBar>

namespace qtforms {

// Buttons and separators counted together from 0; a hidden button keeps its index.
class ToolBar final : public ControlBase<forms::ToolBar, QToolBar> {
  public:
    explicit ToolBar(const Context&);
    int buttonCount() const override { return int(buttons_.size()); }
    int addButton(const forms::ToolButton&) override;
    void removeButton(int index) override;
    forms::ToolButton button(int index) const override;
    bool buttonVisible(int index) const override;
    void setButtonVisible(int index, bool) override;
    void setListStyle(bool) override;
    bool listStyle() const override;
    void setPictureGroup(const std::string& group) override;
    std::vector<QWidget*> focusWidgets() const override;

  private:
    struct Entry {
        forms::ToolButton button;
        QAction* action;
    };
    bool valid(int index) const { return live() && index >= 0 && index < int(buttons_.size()); }
    QIcon picture(int number) const;
    void clicked(const QAction*);
    std::vector<Entry> buttons_;
    std::vector<QIcon> pictures_;
};

} // namespace qtforms
