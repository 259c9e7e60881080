#include "ReportList.h"

#include "Text.h"

namespace win32forms::report {

namespace {
// A text of the control read into a buffer that grows until the text fits.
template <class Read> std::string readText(Read read) {
    for (int size = 256;; size *= 4) {
        std::wstring buffer(size, L'\0');
        const int copied = read(buffer.data(), size);
        if (copied < size - 1) {
            buffer.resize(copied < 0 ? 0 : copied);
            return utf8(buffer);
        }
    }
}

LRESULT send(HWND list, UINT message, WPARAM w = 0, LPARAM l = 0) {
    return SendMessageW(list, message, w, l);
}
} // namespace

HWND create(const Context& c, DWORD extraStyle) {
    return createChild(c, WC_LISTVIEWW, WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | extraStyle,
                       WS_EX_CLIENTEDGE);
}

int columnCount(HWND list) {
    HWND header = reinterpret_cast<HWND>(send(list, LVM_GETHEADER));
    return header ? int(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

int addColumn(HWND list, std::string_view title, int width) {
    std::wstring text = wide(title);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = text.data();
    column.cx = width;
    column.iSubItem = columnCount(list);
    return int(send(list, LVM_INSERTCOLUMNW, column.iSubItem, reinterpret_cast<LPARAM>(&column)));
}

std::string columnTitle(HWND list, int c) {
    if (c < 0 || c >= columnCount(list)) return {};
    return readText([&](wchar_t* buffer, int size) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT;
        column.pszText = buffer;
        column.cchTextMax = size;
        if (!send(list, LVM_GETCOLUMNW, c, reinterpret_cast<LPARAM>(&column))) return 0;
        return int(wcslen(buffer));
    });
}

int columnWidth(HWND list, int c) {
    return c >= 0 && c < columnCount(list) ? int(send(list, LVM_GETCOLUMNWIDTH, c)) : 0;
}

void removeAllColumns(HWND list) {
    for (int c = columnCount(list); c > 0; --c)
        send(list, LVM_DELETECOLUMN, c - 1);
}

int rowCount(HWND list) {
    return int(send(list, LVM_GETITEMCOUNT));
}

namespace {
bool validRow(HWND list, int row) {
    return row >= 0 && row < rowCount(list);
}
} // namespace

int addRow(HWND list, const std::vector<std::string>& cells) {
    std::wstring first = cells.empty() ? std::wstring() : wide(cells.front());
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = rowCount(list);
    item.pszText = first.data();
    item.lParam = 0;
    const int row = int(send(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    if (row < 0) return -1;
    for (std::size_t c = 1; c < cells.size(); ++c)
        setCell(list, row, int(c), cells[c]);
    return row;
}

std::string cell(HWND list, int row, int c) {
    if (!validRow(list, row) || c < 0 || c >= std::max(columnCount(list), 1)) return {};
    return readText([&](wchar_t* buffer, int size) {
        LVITEMW item{};
        item.iSubItem = c;
        item.pszText = buffer;
        item.cchTextMax = size;
        return int(send(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item)));
    });
}

void setCell(HWND list, int row, int c, std::string_view text) {
    if (!validRow(list, row) || c < 0) return;
    std::wstring t = wide(text);
    LVITEMW item{};
    item.iSubItem = c;
    item.pszText = t.data();
    send(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

std::intptr_t itemValue(HWND list, int row) {
    if (!validRow(list, row)) return 0;
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    return send(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)) ? item.lParam : 0;
}

void setItemValue(HWND list, int row, std::intptr_t value) {
    if (!validRow(list, row)) return;
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    item.lParam = value;
    send(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

void removeRow(HWND list, int row) {
    if (validRow(list, row)) send(list, LVM_DELETEITEM, row);
}

void removeAllRows(HWND list) {
    send(list, LVM_DELETEALLITEMS);
}

int selectedRow(HWND list) {
    return int(send(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
}

void selectRow(HWND list, int row) {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // Index -1 applies the state to every row.
    send(list, LVM_SETITEMSTATE, WPARAM(-1), reinterpret_cast<LPARAM>(&item));
    if (!validRow(list, row)) return;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    send(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
    send(list, LVM_ENSUREVISIBLE, row, FALSE);
}

bool hasCheckBoxes(HWND list) {
    return send(list, LVM_GETEXTENDEDLISTVIEWSTYLE) & LVS_EX_CHECKBOXES;
}

// The state image of a row with check boxes: 1 unchecked, 2 checked, 0 none.
bool rowChecked(HWND list, int row) {
    if (!hasCheckBoxes(list) || !validRow(list, row)) return false;
    const auto state = UINT(send(list, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK));
    return (state & LVIS_STATEIMAGEMASK) >> 12 == 2;
}

void setRowChecked(HWND list, int row, bool checked) {
    if (!hasCheckBoxes(list) || !validRow(list, row)) return;
    LVITEMW item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
    send(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

} // namespace win32forms::report
