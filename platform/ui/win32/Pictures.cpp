#include "Pictures.h"

#include "Text.h"

#include <objidl.h>
#include <shlwapi.h>
// The flat GDI+ calls, which mingw-w64 declares in its own headers.
#include <gdiplus.h>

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

// The PNG encoder's class id, as GDI+ lists it.
bool pngEncoder(CLSID& out) {
    UINT count = 0, size = 0;
    if (DllExports::GdipGetImageEncodersSize(&count, &size) != Ok || size == 0) return false;
    std::string buffer(size, '\0');
    auto* codecs = reinterpret_cast<ImageCodecInfo*>(buffer.data());
    if (DllExports::GdipGetImageEncoders(count, size, codecs) != Ok) return false;
    for (UINT i = 0; i < count; ++i)
        if (codecs[i].MimeType && std::wstring_view(codecs[i].MimeType) == L"image/png") {
            out = codecs[i].Clsid;
            return true;
        }
    return false;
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

bool savePng(HBITMAP source, const std::string& path) {
    CLSID encoder;
    if (!source || !gdiplusStarted() || !pngEncoder(encoder)) return false;
    GpBitmap* bitmap = nullptr;
    if (DllExports::GdipCreateBitmapFromHBITMAP(source, nullptr, &bitmap) != Ok) return false;
    const bool saved = DllExports::GdipSaveImageToFile(bitmap, wide(path).c_str(), &encoder, nullptr) == Ok;
    DllExports::GdipDisposeImage(bitmap);
    return saved;
}

// A shown window is painted through, children included, and copied from its own bits rather than
// from the screen: the system puts those on the screen a little later, and another window may lie in
// front. PrintWindow serves a hidden one, which it draws without its children on some systems.
bool saveWindowPng(HWND window, const std::string& path) {
    RECT r;
    if (!IsWindow(window) || !GetWindowRect(window, &r)) return false;
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (width <= 0 || height <= 0) return false;
    HDC own = GetWindowDC(window);
    HDC memory = CreateCompatibleDC(own);
    HBITMAP bitmap = CreateCompatibleBitmap(own, width, height);
    HGDIOBJ before = SelectObject(memory, bitmap);
    if (IsWindowVisible(window)) {
        RedrawWindow(window, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        GdiFlush();
        BitBlt(memory, 0, 0, width, height, own, 0, 0, SRCCOPY);
    } else {
        PrintWindow(window, memory, 0);
    }
    SelectObject(memory, before);
    const bool saved = savePng(bitmap, path);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, own);
    return saved;
}

} // namespace win32forms
