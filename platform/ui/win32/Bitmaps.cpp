#include "Bitmaps.h"

#include "Pictures.h"

namespace win32forms {

Bitmap pictureFrom(const std::string& png) {
    return Bitmap(bitmapFromPng(png));
}

SIZE bitmapSize(HBITMAP b) {
    BITMAP info{};
    if (!b || !GetObjectW(b, sizeof info, &info)) return {0, 0};
    return {info.bmWidth, std::abs(info.bmHeight)};
}

void drawStretched(HDC dc, HBITMAP b, const RECT& r) {
    const SIZE size = bitmapSize(b);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ before = SelectObject(source, b);
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, source, 0, 0, size.cx, size.cy,
               SRCCOPY);
    SelectObject(source, before);
    DeleteDC(source);
}

Bitmap scaledBitmap(HBITMAP b, SIZE size) {
    HDC screen = GetDC(nullptr);
    Bitmap out(CreateCompatibleBitmap(screen, size.cx, size.cy));
    HDC target = CreateCompatibleDC(screen);
    HGDIOBJ before = SelectObject(target, out.get());
    const RECT all{0, 0, size.cx, size.cy};
    FillRect(target, &all, GetSysColorBrush(COLOR_BTNFACE));
    if (b) drawStretched(target, b, all);
    SelectObject(target, before);
    DeleteDC(target);
    ReleaseDC(nullptr, screen);
    return out;
}

SIZE screenSize(SIZE designSize, int dotsPerInch) {
    return {dpi::toScreen(designSize.cx, dotsPerInch), dpi::toScreen(designSize.cy, dotsPerInch)};
}

Bitmap atScreenSize(Bitmap b, int dotsPerInch) {
    const SIZE design = bitmapSize(b.get());
    const SIZE screen = screenSize(design, dotsPerInch);
    if (!b || (screen.cx == design.cx && screen.cy == design.cy)) return b;
    return scaledBitmap(b.get(), screen);
}

} // namespace win32forms
