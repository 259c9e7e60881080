#include "PictureBox.h"

namespace win32forms {

PictureBox::PictureBox(const Context& c) : ControlBase(c, createChild(c, L"STATIC", SS_OWNERDRAW)) {}

void PictureBox::setPicture(const std::string& png) {
    if (!live()) return;
    picture_ = pictureFrom(png);
    hasPicture_ = !png.empty();
    InvalidateRect(live(), nullptr, TRUE);
}

bool PictureBox::drawItem(const DRAWITEMSTRUCT& d) {
    if (picture_) {
        drawStretched(d.hDC, picture_.get(), d.rcItem);
    } else {
        HBRUSH back = colors(d.hDC, WM_CTLCOLORSTATIC);
        FillRect(d.hDC, &d.rcItem, back ? back : GetSysColorBrush(COLOR_BTNFACE));
    }
    return true;
}

} // namespace win32forms
