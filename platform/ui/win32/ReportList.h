// A report-style list view by its handle. Everything is asked of the control itself: a sibling
// library fills it through the handle with its own messages while the module holds it.
#pragma once

#include "ControlBase.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace win32forms::report {

// A SysListView32 in report style with one selected row at a time.
HWND create(const Context&, DWORD extraStyle);

int columnCount(HWND);
int addColumn(HWND, std::string_view title, int width);
std::string columnTitle(HWND, int column);
int columnWidth(HWND, int column);
void removeAllColumns(HWND);

int rowCount(HWND);
int addRow(HWND, const std::vector<std::string>& cells); // -1 when the control refuses
std::string cell(HWND, int row, int column);
void setCell(HWND, int row, int column, std::string_view);
std::intptr_t itemValue(HWND, int row);
void setItemValue(HWND, int row, std::intptr_t);
void removeRow(HWND, int row);
void removeAllRows(HWND);

int selectedRow(HWND);         // -1 when none
void selectRow(HWND, int row); // a row outside the list clears the selection
bool hasCheckBoxes(HWND);
bool rowChecked(HWND, int row); // false without check boxes
void setRowChecked(HWND, int row, bool);

} // namespace win32forms::report
