// The small pictures of the four line styles with GDI, on the dialog colour the controls show.
#include "PagePainterWin32.h"
#include "printing/components/Report.h"

namespace report {

std::string lineStylePicture(int style) {
    const auto rules = lineStyleRules(style);
    if (rules.empty()) return {};
    Canvas canvas(lineStylePictureSize, lineStylePictureSize, GetSysColor(COLOR_BTNFACE));
    if (!canvas.valid()) return {};
    HBRUSH ink = CreateSolidBrush(RGB(32, 32, 32));
    for (const PixelRule& r : rules) {
        const RECT pixels{r.x0, r.y0, r.x1 + 1, r.y1 + 1};
        FillRect(canvas.dc(), &pixels, ink);
    }
    DeleteObject(ink);
    return canvas.png();
}

} // namespace report
