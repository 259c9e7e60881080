#include "Text.h"

namespace win32forms {

std::wstring wide(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring out(std::size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), n);
    return out;
}

std::string utf8(std::wstring_view w) {
    if (w.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), out.data(), n, nullptr, nullptr);
    return out;
}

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
