// Texts at the edge of the system's calls: UTF-8 inside, UTF-16 for the W calls.
#pragma once

#include "Native.h"

#include <string>
#include <string_view>

namespace win32forms {

std::wstring wide(std::string_view utf8);
std::string utf8(std::wstring_view);

std::string windowText(HWND);
void setWindowText(HWND, std::string_view utf8);

} // namespace win32forms
