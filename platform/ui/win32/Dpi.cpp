#include "Dpi.h"

#include "Native.h"

namespace win32forms::dpi {

int screen() {
    static const int dotsPerInch = [] {
        HDC dc = GetDC(nullptr);
        const int d = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
        if (dc) ReleaseDC(nullptr, dc);
        return d > 0 ? d : 96;
    }();
    return dotsPerInch;
}

int toScreen(int designPixels, int dotsPerInch) {
    return MulDiv(designPixels, dotsPerInch, 96);
}

int toDesign(int screenPixels, int dotsPerInch) {
    return MulDiv(screenPixels, 96, dotsPerInch);
}

// Edges rather than sizes, so that neighbouring controls stay flush.
forms::Rect toScreen(const forms::Rect& r, int d) {
    const int left = toScreen(r.left, d), top = toScreen(r.top, d);
    return {left, top, toScreen(r.left + r.width, d) - left, toScreen(r.top + r.height, d) - top};
}

forms::Rect toDesign(const forms::Rect& r, int d) {
    const int left = toDesign(r.left, d), top = toDesign(r.top, d);
    return {left, top, toDesign(r.left + r.width, d) - left, toDesign(r.top + r.height, d) - top};
}

} // namespace win32forms::dpi
