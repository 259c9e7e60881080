#pragma once

#include "ControlBase.h"
#include "Subclass.h"

#include <optional>
#include <vector>

namespace win32forms {

// A SysListView32 in report style, not owner-data: a sibling fills it through its handle, so every
// row, cell, value and check state is read from the control. Only the user's selections raise
// onSelectionChanged.
class ListView final : public ControlBase<forms::ListView> {
  public:
    explicit ListView(const Context&);

    int columnCount() const override;
    int addColumn(std::string_view title, int width) override;
    std::string columnTitle(int column) const override;
    int columnWidth(int column) const override;
    void removeAllColumns() override;

    int rowCount() const override;
    int addRow(const std::vector<std::string>& cells) override;
    std::string cell(int row, int column) const override;
    void setCell(int row, int column, std::string_view) override;
    std::intptr_t itemValue(int row) const override;
    void setItemValue(int row, std::intptr_t) override;
    void removeRow(int row) override;
    void removeAllRows() override;
    int currentRow() const override;
    void setCurrentRow(int row) override;
    bool rowChecked(int row) const override;
    void setRowChecked(int row, bool) override;
    void setGridLines(bool) override;
    void setFullRowSelect(bool) override;
    bool hasCheckBoxes() const override;
    forms::Font font() const override;
    void setRowTextColor(int row, std::optional<forms::Color>) override;
    std::optional<forms::Color> rowTextColor(int row) const override;

  private:
    LRESULT notified(const NMHDR&) override;
    LRESULT customDraw(const NMLVCUSTOMDRAW&) const;
    void setListStyle(DWORD style, bool on);
    template <class F> void raiseFromInput(const F& handler);
    LRESULT watchInput(HWND, UINT, WPARAM, LPARAM);

    // The control keeps no colour per row: these follow its rows through its insert and delete
    // notifications, whoever inserts or deletes them.
    std::vector<std::optional<forms::Color>> rowColors_;
    int userInput_ = 0;       // inside a mouse or key message to the control
    bool deselected_ = false; // the user unselected a row during the current message
    Subclass input_;
};

} // namespace win32forms
