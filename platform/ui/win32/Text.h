// Texts at the edge of the system's calls: UTF-8 inside, UTF-16 for the W calls.
#pragma once

#include "Native.h"
#include "store/Utf16.h"

#include <string>
#include <string_view>

namespace win32forms {

using text::utf8;
using text::wide;

std::string windowText(HWND);
void setWindowText(HWND, std::string_view utf8);

} // namespace win32forms
