#include "Pictures.h"

#include "Text.h"
#include "png/PngEncoder.h"

#include <objidl.h>
#include <shlwapi.h>
// The flat GDI+ calls, which mingw-w64 declares in its own headers.
#include <gdiplus.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace win32forms {

namespace {
using namespace Gdiplus;

// GDI+ starts at the first picture and stays for the process: shutting it down at exit races with
// other libraries' teardown.
bool gdiplusStarted() {
    static const bool started = [] {
        ULONG_PTR token = 0;
        GdiplusStartupInput input;
        return GdiplusStartup(&token, &input, nullptr) == Ok;
    }();
    return started;
}

} // namespace

HBITMAP bitmapFromPng(const std::string& bytes) {
    if (bytes.empty() || !gdiplusStarted()) return nullptr;
    IStream* stream = SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), UINT(bytes.size()));
    if (!stream) return nullptr;
    GpBitmap* bitmap = nullptr;
    HBITMAP out = nullptr;
    if (DllExports::GdipCreateBitmapFromStream(stream, &bitmap) == Ok) {
        // Transparent pixels over the dialog colour, as controls show them.
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        const ARGB background = 0xFF000000u | (ARGB(GetRValue(face)) << 16) | (ARGB(GetGValue(face)) << 8) |
                                ARGB(GetBValue(face));
        if (DllExports::GdipCreateHBITMAPFromBitmap(bitmap, &out, background) != Ok) out = nullptr;
        DllExports::GdipDisposeImage(bitmap);
    }
    stream->Release();
    return out;
}

// The bitmap's pixels as 32-bit top-down rows, encoded by the one PNG encoder the report uses too.
bool savePng(HBITMAP source, const std::string& path) {
    BITMAP bm;
    if (!source || !GetObjectW(source, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return false;
    const int width = bm.bmWidth, height = bm.bmHeight;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4);
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, source, 0, UINT(height), pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows != height) return false;
    const std::string bytes = png::encodeBgrx(pixels.data(), width, height, width * 4);
    if (bytes.empty()) return false;
    std::FILE* file = _wfopen(wide(path).c_str(), L"wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// A shown window is copied from the screen once it has painted itself and its children: that is what
// the user sees. PrintWindow serves a hidden one, which it draws without its children on some systems.
bool saveWindowPng(HWND window, const std::string& path) {
    RECT r;
    if (!IsWindow(window) || !GetWindowRect(window, &r)) return false;
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (width <= 0 || height <= 0) return false;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ before = SelectObject(memory, bitmap);
    if (IsWindowVisible(window)) {
        RedrawWindow(window, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        GdiFlush();
        BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    } else {
        PrintWindow(window, memory, 0);
    }
    SelectObject(memory, before);
    const bool saved = savePng(bitmap, path);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return saved;
}

} // namespace win32forms
