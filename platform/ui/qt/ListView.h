#pragma once

#include "ControlBase.h"

#include <QTreeWidget>

namespace qtforms {

class GridLines;

// A report-style list: titled columns, rows of cells, an optional check box per row and a value
// kept with each row. Only the user's selections raise onSelectionChanged.
class ListView final : public ControlBase<forms::ListView, QTreeWidget> {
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
    bool hasCheckBoxes() const override { return checkBoxes_; }
    forms::Font font() const override;
    void setRowTextColor(int row, std::optional<forms::Color>) override;
    std::optional<forms::Color> rowTextColor(int row) const override;

  protected:
    QPalette::ColorRole backRole() const override { return QPalette::Base; }

  private:
    QTreeWidgetItem* row(int index) const;
    bool checkBoxes_;
    GridLines* gridLines_;
};

} // namespace qtforms
