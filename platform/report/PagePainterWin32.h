// Draws pages with GDI on any device context: a printer's, a bitmap's or a window's. Positions in
// device pixels are the report units times pixelsPerUnit, from an origin on the device.
#pragma once

#include "printing/components/Report.h"

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace report {

struct DevicePlace {
    double pixelsPerUnit = 1;
    int x = 0, y = 0; // where the page's top left corner is
};

// The page on white; pages as Table::pages() gives them, counting from 1.
void drawPage(HDC, const Table&, const std::vector<std::vector<int>>& pages, int page, const DevicePlace&);

// The page on a white sheet at the rectangle, at pixelsPerUnit, drawn inside it only (a screen's view).
void drawSheet(HDC, const Table&, const std::vector<std::vector<int>>& pages, int page, const RECT& sheet,
               double pixelsPerUnit);

// A 32-bit bitmap in memory to draw on, filled with one colour, and its PNG picture.
class Canvas {
  public:
    Canvas(int width, int height, COLORREF ground);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    bool valid() const { return dc_ && bitmap_; }
    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    std::string png() const;

  private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    void* bits_ = nullptr;
};

} // namespace report
