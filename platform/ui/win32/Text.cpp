#include "Text.h"

namespace win32forms {

std::string windowText(HWND h) {
    if (!h) return {};
    std::wstring buffer(std::size_t(GetWindowTextLengthW(h)) + 1, L'\0');
    const int n = GetWindowTextW(h, buffer.data(), int(buffer.size()));
    buffer.resize(std::size_t(n > 0 ? n : 0));
    return utf8(buffer);
}

void setWindowText(HWND h, std::string_view text) {
    if (h) SetWindowTextW(h, wide(text).c_str());
}

} // namespace win32forms
