#include "ColorPicker.h"

#include "Backend.h"

#include <commdlg.h>

namespace win32forms {

ColorPicker::ColorPicker(const Context& c)
    : ControlBase(c, createChild(c, L"BUTTON", BS_OWNERDRAW | WS_TABSTOP)) {}

void ColorPicker::setColor(forms::Color c) {
    color_ = c;
    redraw();
}

void ColorPicker::command(WORD code) {
    if (code == BN_CLICKED) choose();
}

void ColorPicker::choose() {
    CHOOSECOLORW c{};
    c.lStructSize = sizeof c;
    c.hwndOwner = GetAncestor(live(), GA_ROOT);
    c.rgbResult = color_;
    c.lpCustColors = custom_;
    c.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!ChooseColorW(&c) || c.rgbResult == color_) return;
    setColor(c.rgbResult);
    raise(onChanged);
}

// A raised button with the colour inside a thin black frame.
bool ColorPicker::drawItem(const DRAWITEMSTRUCT& item) {
    RECT r = item.rcItem;
    const bool pressed = item.itemState & ODS_SELECTED;
    DrawFrameControl(item.hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    InflateRect(&r, -4, -4);
    HBRUSH fill = CreateSolidBrush(color_);
    FillRect(item.hDC, &r, fill);
    DeleteObject(fill);
    FrameRect(item.hDC, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (item.itemState & ODS_FOCUS) {
        InflateRect(&r, 2, 2);
        DrawFocusRect(item.hDC, &r);
    }
    return true;
}

} // namespace win32forms
