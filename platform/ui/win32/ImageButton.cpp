#include "ImageButton.h"

namespace win32forms {

ImageButton::ImageButton(const Context& c)
    : ControlBase(c, createChild(c, L"BUTTON", WS_TABSTOP | BS_OWNERDRAW)),
      mouse_(live(), [this](HWND h, UINT m, WPARAM w, LPARAM l) { return watchMouse(h, m, w, l); }) {}

void ImageButton::setPictures(const std::string& normal, const std::string& hover,
                              const std::string& pressed) {
    if (!live()) return;
    pictures_ = {pictureFrom(normal), pictureFrom(hover), pictureFrom(pressed)};
    InvalidateRect(live(), nullptr, TRUE);
}

void ImageButton::setStateColors(forms::Color normal, forms::Color hover, forms::Color pressed) {
    if (!live()) return;
    colors_ = std::array<forms::Color, 3>{normal, hover, pressed};
    InvalidateRect(live(), nullptr, TRUE);
}

void ImageButton::command(WORD code) {
    if (code == BN_CLICKED) raise(onClick);
}

void ImageButton::drawFace(HDC dc, const RECT& r, State state) const {
    HBITMAP picture = pictures_[state] ? pictures_[state].get() : pictures_[Normal].get();
    if (picture) {
        drawStretched(dc, picture, r);
    } else if (colors_) {
        HBRUSH fill = CreateSolidBrush((*colors_)[state]);
        FillRect(dc, &r, fill);
        DeleteObject(fill);
        FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    } else {
        RECT face = r;
        DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (state == Pressed ? DFCS_PUSHED : 0));
    }
}

bool ImageButton::drawItem(const DRAWITEMSTRUCT& d) {
    const State state = d.itemState & ODS_SELECTED ? Pressed : hover_ ? Hover : Normal;
    drawFace(d.hDC, d.rcItem, state);
    const std::wstring caption = wide(text());
    HGDIOBJ oldFont = SelectObject(d.hDC, reinterpret_cast<HFONT>(SendMessageW(live(), WM_GETFONT, 0, 0)));
    SetBkMode(d.hDC, TRANSPARENT);
    SetTextColor(d.hDC, d.itemState & ODS_DISABLED ? GetSysColor(COLOR_GRAYTEXT)
                                                   : textColor().value_or(GetSysColor(COLOR_BTNTEXT)));
    RECT r = d.rcItem;
    if (state == Pressed) OffsetRect(&r, 1, 1);
    DrawTextW(d.hDC, caption.c_str(), int(caption.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(d.hDC, oldFont);
    // Over any picture, and whether or not the keyboard was used yet: where the focus is shows.
    if (d.itemState & ODS_FOCUS) {
        RECT inner = d.rcItem;
        InflateRect(&inner, -3, -3);
        DrawFocusRect(d.hDC, &inner);
    }
    return true;
}

// Mouse-over needs the mouse's arrival and departure, which a button reports to no one.
LRESULT ImageButton::watchMouse(HWND h, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_MOUSEMOVE && !hover_) {
        hover_ = true;
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, h, 0};
        TrackMouseEvent(&track);
        InvalidateRect(h, nullptr, FALSE);
    } else if (message == WM_MOUSELEAVE) {
        hover_ = false;
        InvalidateRect(h, nullptr, FALSE);
    }
    return Subclass::original(h, message, w, l);
}

} // namespace win32forms
