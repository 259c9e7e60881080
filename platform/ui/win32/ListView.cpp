#include "ListView.h"

#include "ReportList.h"

#include <cmath>
#include <utility>

namespace win32forms {

namespace {
// The font the control draws with, as the forms layer describes it (in points at the screen's resolution).
forms::Font fontOf(HWND h, std::optional<forms::Color> color) {
    LOGFONTW f{};
    auto* font = reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0));
    if (!font || !GetObjectW(font, sizeof f, &f)) return {};
    forms::Font result;
    result.family = utf8(f.lfFaceName);
    result.pointSize = std::abs(f.lfHeight) * 72.0 / dpi::screen();
    result.bold = f.lfWeight >= FW_BOLD;
    result.italic = f.lfItalic;
    result.underline = f.lfUnderline;
    result.strikeOut = f.lfStrikeOut;
    result.color = color.value_or(0);
    return result;
}
} // namespace

ListView::ListView(const Context& c)
    : ControlBase(c, report::create(c, LVS_SHOWSELALWAYS)),
      input_(live(), [this](HWND h, UINT m, WPARAM w, LPARAM l) { return watchInput(h, m, w, l); }) {
    if (c.spec.options & forms::CheckBoxes) setListStyle(LVS_EX_CHECKBOXES, true);
}

int ListView::columnCount() const {
    return live() ? report::columnCount(live()) : 0;
}

int ListView::addColumn(std::string_view title, int width) {
    return live() ? report::addColumn(live(), title, dpi::toScreen(width)) : -1;
}

std::string ListView::columnTitle(int column) const {
    return live() ? report::columnTitle(live(), column) : std::string();
}

int ListView::columnWidth(int column) const {
    return live() ? dpi::toDesign(report::columnWidth(live(), column)) : 0;
}

void ListView::removeAllColumns() {
    if (live()) report::removeAllColumns(live());
}

int ListView::rowCount() const {
    return live() ? report::rowCount(live()) : 0;
}

int ListView::addRow(const std::vector<std::string>& cells) {
    return live() ? report::addRow(live(), cells) : -1;
}

std::string ListView::cell(int row, int column) const {
    return live() ? report::cell(live(), row, column) : std::string();
}

void ListView::setCell(int row, int column, std::string_view text) {
    if (live()) report::setCell(live(), row, column, text);
}

std::intptr_t ListView::itemValue(int row) const {
    return live() ? report::itemValue(live(), row) : 0;
}

void ListView::setItemValue(int row, std::intptr_t value) {
    if (live()) report::setItemValue(live(), row, value);
}

void ListView::removeRow(int row) {
    if (live()) report::removeRow(live(), row);
}

void ListView::removeAllRows() {
    if (live()) report::removeAllRows(live());
}

int ListView::currentRow() const {
    return live() ? report::selectedRow(live()) : -1;
}

void ListView::setCurrentRow(int row) {
    if (live()) report::selectRow(live(), row);
}

bool ListView::rowChecked(int row) const {
    return live() && report::rowChecked(live(), row);
}

void ListView::setRowChecked(int row, bool on) {
    if (live()) report::setRowChecked(live(), row, on);
}

void ListView::setListStyle(DWORD style, bool on) {
    if (live()) SendMessageW(live(), LVM_SETEXTENDEDLISTVIEWSTYLE, style, on ? style : 0);
}

void ListView::setGridLines(bool on) {
    setListStyle(LVS_EX_GRIDLINES, on);
}

void ListView::setFullRowSelect(bool on) {
    setListStyle(LVS_EX_FULLROWSELECT, on);
}

bool ListView::hasCheckBoxes() const {
    return live() && report::hasCheckBoxes(live());
}

forms::Font ListView::font() const {
    return live() ? fontOf(live(), textColor()) : forms::Font{};
}

void ListView::setRowTextColor(int row, std::optional<forms::Color> color) {
    if (!live() || row < 0 || row >= int(rowColors_.size())) return;
    rowColors_[row] = color;
    SendMessageW(live(), LVM_REDRAWITEMS, row, row);
}

std::optional<forms::Color> ListView::rowTextColor(int row) const {
    return live() && row >= 0 && row < int(rowColors_.size()) ? rowColors_[row] : std::nullopt;
}

LRESULT ListView::customDraw(const NMLVCUSTOMDRAW& draw) const {
    switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
        if (auto color = rowTextColor(int(draw.nmcd.dwItemSpec))) {
            const_cast<NMLVCUSTOMDRAW&>(draw).clrText = *color;
            return CDRF_NEWFONT;
        }
        return CDRF_DODEFAULT;
    default:
        return CDRF_DODEFAULT;
    }
}

LRESULT ListView::notified(const NMHDR& h) {
    switch (h.code) {
    case NM_DBLCLK:
        raiseFromInput(onDoubleClick);
        break;
    case NM_RCLICK:
        raiseFromInput(onRightClick);
        break;
    case NM_CUSTOMDRAW:
        return customDraw(reinterpret_cast<const NMLVCUSTOMDRAW&>(h));
    case LVN_ITEMCHANGED: {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(h);
        if (userInput_ == 0 || !(change.uChanged & LVIF_STATE) ||
            !((change.uNewState ^ change.uOldState) & LVIS_SELECTED))
            break;
        // One event per change: a row unselected on the way to another one raises nothing itself.
        deselected_ = !(change.uNewState & LVIS_SELECTED);
        if (!deselected_) raiseFromInput(onSelectionChanged);
        break;
    }
    case LVN_INSERTITEM: {
        const int row = reinterpret_cast<const NMLISTVIEW&>(h).iItem;
        if (row >= 0 && row <= int(rowColors_.size()))
            rowColors_.insert(rowColors_.begin() + row, std::nullopt);
        break;
    }
    case LVN_DELETEITEM: {
        const int row = reinterpret_cast<const NMLISTVIEW&>(h).iItem;
        if (row >= 0 && row < int(rowColors_.size())) rowColors_.erase(rowColors_.begin() + row);
        break;
    }
    case LVN_DELETEALLITEMS:
        rowColors_.clear();
        break;
    }
    return 0;
}

// The user's selections are those the control makes while it handles his mouse and keys; a
// sibling's messages and the program's own calls, even from an event handler, select quietly.
LRESULT ListView::watchInput(HWND h, UINT message, WPARAM w, LPARAM l) {
    const bool input = (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
                       (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK);
    if (!input) return Subclass::original(h, message, w, l);
    ++userInput_;
    const LRESULT result = Subclass::original(h, message, w, l);
    if (--userInput_ == 0 && std::exchange(deselected_, false) && currentRow() == -1)
        raise(onSelectionChanged);
    return result;
}

template <class F> void ListView::raiseFromInput(const F& handler) {
    const int input = std::exchange(userInput_, 0);
    raise(handler);
    userInput_ = input;
}

} // namespace win32forms
