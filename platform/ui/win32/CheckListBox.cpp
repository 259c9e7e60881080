#include "CheckListBox.h"

#include "ReportList.h"

namespace win32forms {

CheckListBox::CheckListBox(const Context& c)
    : ControlBase(c, report::create(c, LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS)) {
    SendMessageW(live(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT,
                 LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    report::addColumn(live(), "", 0);
    fitColumn();
}

// The one column takes the width beside the scroll bar, which items may bring or take away.
void CheckListBox::fitColumn() {
    SendMessageW(live(), LVM_SETCOLUMNWIDTH, 0, LVSCW_AUTOSIZE_USEHEADER);
}

int CheckListBox::count() const {
    return live() ? report::rowCount(live()) : 0;
}

int CheckListBox::addItem(std::string_view text) {
    if (!live()) return -1;
    const int row = report::addRow(live(), {std::string(text)});
    fitColumn();
    return row;
}

std::string CheckListBox::itemText(int index) const {
    return live() ? report::cell(live(), index, 0) : std::string();
}

bool CheckListBox::checked(int index) const {
    return live() && report::rowChecked(live(), index);
}

void CheckListBox::setChecked(int index, bool on) {
    if (live()) report::setRowChecked(live(), index, on);
}

void CheckListBox::clear() {
    if (!live()) return;
    report::removeAllRows(live());
    fitColumn();
}

int CheckListBox::currentIndex() const {
    return live() ? report::selectedRow(live()) : -1;
}

void CheckListBox::setCurrentIndex(int index) {
    if (live()) report::selectRow(live(), index);
}

// The control repaints nothing when it is enabled or disabled, and its items' colour changes with it.
void CheckListBox::setEnabled(bool on) {
    ControlBase::setEnabled(on);
    if (live()) InvalidateRect(live(), nullptr, TRUE);
}

// The control selects the item under the mouse before it reports the right click. A disabled list
// greys its items as other disabled controls grey their texts; the control itself keeps them black.
LRESULT CheckListBox::notified(const NMHDR& h) {
    if (h.code == NM_RCLICK) raise(onRightClick);
    if (h.code != NM_CUSTOMDRAW || IsWindowEnabled(live())) return CDRF_DODEFAULT;
    auto& draw = const_cast<NMLVCUSTOMDRAW&>(reinterpret_cast<const NMLVCUSTOMDRAW&>(h));
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
    draw.clrText = GetSysColor(COLOR_GRAYTEXT);
    return CDRF_NEWFONT;
}

} // namespace win32forms
