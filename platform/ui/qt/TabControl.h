#pragma once

#include "ControlBase.h"

#include <QTabWidget>

namespace qtforms {

// Pages titled by the design text's lines; a control whose parent is the tab control sits on its page.
class TabControl final : public ControlBase<forms::TabControl, QTabWidget> {
  public:
    explicit TabControl(const Context&);
    std::string text() const override;
    void setText(std::string_view) override;
    int pageCount() const override;
    int currentPage() const override;
    void setCurrentPage(int) override;
    QWidget* childArea(int page) override;
};

} // namespace qtforms
