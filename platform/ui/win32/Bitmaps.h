// Bitmaps owned by the controls that show them, and how they are drawn.
#pragma once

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

} // namespace win32forms
