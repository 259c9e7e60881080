// Bitmaps owned by the controls that show them, and how they are drawn.
#pragma once

#include "Dpi.h"
#include "Native.h"

#include <memory>
#include <string>
#include <type_traits>

namespace win32forms {

struct BitmapDeleter {
    void operator()(HBITMAP b) const { DeleteObject(b); }
};
using Bitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDeleter>;

// The picture of PNG file contents; null when they are none.
Bitmap pictureFrom(const std::string& png);
SIZE bitmapSize(HBITMAP);
// The whole bitmap stretched over r.
void drawStretched(HDC, HBITMAP, const RECT& r);
// The bitmap stretched to size, over the dialog colour; null gives a picture of the dialog colour only.
Bitmap scaledBitmap(HBITMAP, SIZE);
// A skin picture's pixels are design pixels, as the form tables' are: the size it takes on the screen.
SIZE screenSize(SIZE designSize, int dotsPerInch = dpi::screen());
// The picture at the screen's size, smoothly stretched by the geometry's factor; at 96 dots per inch
// the picture itself.
Bitmap atScreenSize(Bitmap, int dotsPerInch = dpi::screen());

} // namespace win32forms
