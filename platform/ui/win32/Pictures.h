// Pictures between PNG and the system's bitmaps: GDI+ reads them, the PNG encoder writes them.
#pragma once

#include "Native.h"

#include <string>

namespace win32forms {

// A bitmap of PNG (or other image) file contents, null when they are no picture; the caller deletes it.
HBITMAP bitmapFromPng(const std::string& bytes);
// Writes a bitmap as a PNG file; false when it cannot.
bool savePng(HBITMAP, const std::string& path);
// A picture of the window as it is drawn now, frame included, as a PNG file.
bool saveWindowPng(HWND, const std::string& path);

} // namespace win32forms
