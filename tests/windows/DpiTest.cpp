// Design pixels through the screen's and back: at every usual resolution a control reads back the
// rectangle it was given, and controls that touch in the design still touch on the screen.
#include "win32/Dpi.h"

#include <gtest/gtest.h>

namespace {

TEST(Dpi, RectanglesComeBackAsGivenAndNeighboursStayFlush) {
    using win32forms::dpi::toDesign;
    using win32forms::dpi::toScreen;
    for (int dpi : {96, 120, 144, 168, 192}) {
        SCOPED_TRACE(dpi);
        for (int left = -3; left < 40; ++left)
            for (int width = 0; width < 40; ++width) {
                const forms::Rect r{left, 2 * left, width, width + 1};
                const forms::Rect s = toScreen(r, dpi);
                const forms::Rect back = toDesign(s, dpi);
                ASSERT_EQ(back.left, r.left);
                ASSERT_EQ(back.top, r.top);
                ASSERT_EQ(back.width, r.width);
                ASSERT_EQ(back.height, r.height);
                const forms::Rect next = toScreen({left + width, 2 * left, 5, width + 1}, dpi);
                ASSERT_EQ(next.left, s.left + s.width) << left << "+" << width;
            }
        EXPECT_EQ(toScreen(640, dpi), 640 * dpi / 96);
    }
}

} // namespace
