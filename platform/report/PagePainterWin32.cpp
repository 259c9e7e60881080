#include "PagePainterWin32.h"

#include "PagePlan.h"
#include "png/PngEncoder.h"
#include "store/Utf16.h"

#include <algorithm>
#include <cmath>

namespace report {

using text::wide;

namespace {

// Below this height in device pixels a smoothed outline comes out grey, thinner than a pixel's stem;
// the system's Song face draws such sizes from solid bitmaps, and so does the painter.
constexpr int smallestSmoothedText = 16;

// A font selected into the device context for the object's lifetime. Sizes are points at the
// device's resolution: `units` report units are units × 72 / 254 points.
class SelectedFont {
  public:
    SelectedFont(HDC dc, const std::string& face, double units, double pixelsPerUnit, bool bold) : dc_(dc) {
        const double points = units * 72 / 254, dotsPerInch = pixelsPerUnit * 254;
        const int height = std::max(1, int(std::lround(points * dotsPerInch / 72)));
        const DWORD quality = height < smallestSmoothedText ? NONANTIALIASED_QUALITY : ANTIALIASED_QUALITY;
        font_ =
            CreateFontW(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, quality, DEFAULT_PITCH, wide(face).c_str());
        previous_ = SelectObject(dc_, font_);
    }
    ~SelectedFont() {
        SelectObject(dc_, previous_);
        DeleteObject(font_);
    }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

  private:
    HDC dc_;
    HFONT font_;
    HGDIOBJ previous_;
};

// Font sizes in whole report units, as every painter rounds them.
int fontUnits(double size) {
    return std::max(1, int(size + 0.5));
}

UINT across(int alignment) {
    switch (alignment & 3) {
    case 1:
        return DT_CENTER;
    case 2:
        return DT_RIGHT;
    default:
        return DT_LEFT;
    }
}

// Breaks between words, or inside a word wider than a line.
constexpr UINT wrapFlags = DT_NOPREFIX | DT_WORDBREAK | DT_EDITCONTROL;

std::wstring cellText(const Cell& cell) {
    std::wstring text = wide(cell.text);
    std::erase(text, L'\r');
    return text;
}

int measuredHeight(HDC dc, const std::wstring& text, int width, UINT flags) {
    RECT r{0, 0, std::max(width, 1), 0};
    DrawTextW(dc, text.c_str(), int(text.size()), &r, flags | DT_CALCRECT);
    return r.bottom - r.top;
}

struct Device {
    const DevicePlace& place;
    int x(double units) const { return place.x + int(std::lround(units * place.pixelsPerUnit)); }
    int y(double units) const { return place.y + int(std::lround(units * place.pixelsPerUnit)); }
    RECT rect(const Box& b) const { return {x(b.left), y(b.top), x(b.right), y(b.bottom)}; }
    int length(double units) const { return int(std::lround(units * place.pixelsPerUnit)); }
};

void drawCellText(HDC dc, const Cell& cell, const RECT& rect, const Device& device, double scale) {
    if (cell.text.empty() || cell.fontSize <= 0) return;
    const double k = device.place.pixelsPerUnit;
    std::wstring text = cellText(cell);
    const int padding = device.length(textPadding * scale);
    const RECT inner{rect.left + padding, rect.top, rect.right - padding, rect.bottom};
    const int innerWidth = inner.right - inner.left, innerHeight = inner.bottom - inner.top;
    const bool middle = (cell.alignment & 4) != 0;
    int units = fontUnits(cell.fontSize * scale);
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    SetTextColor(dc, cell.textColor);
    SetBkMode(dc, TRANSPARENT);
    const bool wrap = cell.overflow == Overflow::Wrap;
    if (wrap || text.find(L'\n') != text.npos) {
        const SelectedFont font(dc, cell.fontName, units, k, cell.bold);
        const int width = wrap ? int(innerWidth / measureSlack) : innerWidth;
        const UINT flags = wrapFlags | across(cell.alignment);
        const int height = measuredHeight(dc, text, width, flags);
        const int top = middle ? inner.top + (innerHeight - height) / 2
                               : inner.top + (wrap ? device.length(wrapPadding * scale) : 0);
        const int left = inner.left + (innerWidth - width) / 2;
        RECT r{left, std::max(top, int(inner.top)), left + width, std::max(top, int(inner.top)) + height};
        DrawTextW(dc, text.c_str(), int(text.size()), &r, flags);
    } else {
        UINT flags = DT_NOPREFIX | DT_SINGLELINE | across(cell.alignment) | (middle ? DT_VCENTER : DT_TOP);
        {
            const SelectedFont font(dc, cell.fontName, units, k, cell.bold);
            SIZE size{};
            GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
            const double advance = size.cx * measureSlack;
            if (advance > innerWidth && cell.overflow == Overflow::Shrink)
                units = std::max(1, int(std::floor(units * innerWidth / advance)));
            else if (advance > innerWidth && cell.overflow == Overflow::Ellipsis)
                flags |= DT_END_ELLIPSIS;
        }
        const SelectedFont font(dc, cell.fontName, units, k, cell.bold);
        RECT r = inner;
        DrawTextW(dc, text.c_str(), int(text.size()), &r, flags);
    }
    RestoreDC(dc, saved);
}

// Lines as filled rectangles with square ends, so that every device draws their last pixel.
void drawLine(HDC dc, const PlannedLine& line, const Device& device, int width, HBRUSH ink) {
    const int x0 = device.x(std::min(line.x0, line.x1)), x1 = device.x(std::max(line.x0, line.x1));
    const int y0 = device.y(std::min(line.y0, line.y1)), y1 = device.y(std::max(line.y0, line.y1));
    const int before = width / 2, after = width - width / 2;
    const RECT r{x0 - before, y0 - before, x1 + after, y1 + after};
    FillRect(dc, &r, ink);
}

void drawPageNumber(HDC dc, const PlannedPageNumber& number, const Device& device) {
    const SelectedFont font(dc, pageNumberFont, pageNumberSize, device.place.pixelsPerUnit, false);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    static constexpr UINT horizontal[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    const std::wstring text = wide(number.text);
    RECT band = device.rect(number.band);
    DrawTextW(dc, text.c_str(), int(text.size()), &band,
              DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | horizontal[number.horizontal]);
}

} // namespace

void drawPage(HDC dc, const Table& table, const std::vector<std::vector<int>>& pages, int page,
              const DevicePlace& place) {
    const PagePlan plan = planPage(table, pages, page);
    const Device device{place};
    for (const PlannedCell& c : plan.cells) {
        const RECT rect = device.rect(c.rect);
        if (c.cell->fill) {
            HBRUSH fill = CreateSolidBrush(*c.cell->fill);
            FillRect(dc, &rect, fill);
            DeleteObject(fill);
        }
        drawCellText(dc, *c.cell, rect, device, plan.scale);
    }
    // A line thinner than a device pixel and a half is drawn one pixel wide, never smeared over two.
    const double width = lineWidth * place.pixelsPerUnit;
    const int pixels = width < 1.5 ? 1 : int(std::lround(width));
    HBRUSH ink = CreateSolidBrush(RGB(0, 0, 0));
    for (const PlannedLine& l : plan.lines)
        drawLine(dc, l, device, pixels, ink);
    DeleteObject(ink);
    if (plan.pageNumber) drawPageNumber(dc, *plan.pageNumber, device);
}

void drawSheet(HDC dc, const Table& table, const std::vector<std::vector<int>>& pages, int page,
               const RECT& sheet, double pixelsPerUnit) {
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &sheet, white);
    DeleteObject(white);
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, sheet.left, sheet.top, sheet.right, sheet.bottom);
    drawPage(dc, table, pages, page, {pixelsPerUnit, int(sheet.left), int(sheet.top)});
    RestoreDC(dc, saved);
}

double wrappedHeight(const Cell& cell, double width) {
    if (cell.text.empty() || cell.fontSize <= 0) return 0;
    // Measured in report units: one unit a pixel.
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return 0;
    const std::wstring text = cellText(cell);
    double height = 0;
    {
        const SelectedFont font(dc, cell.fontName, fontUnits(cell.fontSize), 1, cell.bold);
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
        if (text.find(L'\n') != text.npos || size.cx * measureSlack > width - 2 * textPadding)
            height = measuredHeight(dc, text, int((width - 2 * textPadding) / measureSlack),
                                    wrapFlags | across(cell.alignment)) +
                     2 * wrapPadding;
    }
    DeleteDC(dc);
    return height;
}

Canvas::Canvas(int width, int height, COLORREF ground)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -height_; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    if (!valid()) return;
    previous_ = SelectObject(dc_, bitmap_);
    const RECT all{0, 0, width_, height_};
    HBRUSH brush = CreateSolidBrush(ground);
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
}

Canvas::~Canvas() {
    if (previous_) SelectObject(dc_, previous_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
}

std::string Canvas::png() const {
    if (!valid()) return {};
    GdiFlush();
    return png::encodeBgrx(static_cast<const std::uint8_t*>(bits_), width_, height_, width_ * 4);
}

} // namespace report
