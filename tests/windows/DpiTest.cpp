// Design pixels through the screen's and back: at every usual resolution a control reads back the
// rectangle it was given, and controls that touch in the design still touch on the screen. Skin
// pictures grow with the geometry.
#include "win32/Dpi.h"
#include "win32/Bitmaps.h"
#include "win32/ImageLists.h"

#include "forms/PictureGroup.h"
#include "png/PngEncoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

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

// A skin picture of 16 × 16 design pixels: the dialog colour with a black 8 × 8 square in the middle.
std::string squarePicture() {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const std::uint32_t faceBgrx = GetBValue(face) | GetGValue(face) << 8 | GetRValue(face) << 16;
    std::vector<std::uint32_t> pixels(16 * 16, faceBgrx);
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            pixels[y * 16 + x] = 0;
    return png::encodeBgrx(reinterpret_cast<const std::uint8_t*>(pixels.data()), 16, 16, 16 * 4);
}

// The picture's pixels, top row first, blue green red each.
std::vector<std::uint32_t> pixelsOf(HBITMAP b) {
    const SIZE size = win32forms::bitmapSize(b);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<std::uint32_t> pixels(std::size_t(size.cx) * size.cy);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, b, 0, UINT(size.cy), pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    for (std::uint32_t& p : pixels)
        p &= 0xffffff; // the unused byte is whatever made the bitmap left there
    return pixels;
}

// The list's first picture as the toolbar and the tree draw it, over the dialog colour.
win32forms::Bitmap drawnFirstPicture(HIMAGELIST list) {
    int width = 0, height = 0;
    ImageList_GetIconSize(list, &width, &height);
    win32forms::Bitmap out = win32forms::scaledBitmap(nullptr, {width, height});
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ before = SelectObject(dc, out.get());
    ImageList_Draw(list, 0, dc, 0, 0, ILD_NORMAL);
    SelectObject(dc, before);
    DeleteDC(dc);
    return out;
}

// How many pixels across the dark square covers in the picture's middle row.
int darkWidth(HBITMAP b) {
    const SIZE size = win32forms::bitmapSize(b);
    const std::vector<std::uint32_t> pixels = pixelsOf(b);
    int dark = 0;
    for (int x = 0; x < size.cx; ++x) {
        const std::uint32_t p = pixels[std::size_t(size.cy / 2) * size.cx + x];
        dark += (p & 0xff) + (p >> 8 & 0xff) + (p >> 16 & 0xff) < 3 * 128;
    }
    return dark;
}

// At 96 dots per inch the pictures stay as they are, pixel for pixel; above it they cover the
// geometry's factor more pixels each way, as on Qt at a device pixel ratio of 1.5 or 2.
TEST(Dpi, SkinPicturesGrowWithTheGeometry) {
    const std::string png = squarePicture();
    const std::vector<std::uint32_t> original = pixelsOf(win32forms::pictureFrom(png).get());
    for (int dpi : {96, 144, 192}) {
        SCOPED_TRACE(dpi);
        const int side = win32forms::dpi::toScreen(16, dpi), square = win32forms::dpi::toScreen(8, dpi);

        const win32forms::ImageList list =
            win32forms::imageListFrom(forms::makePictureGroup({png, png}), {16, 16}, dpi);
        ASSERT_TRUE(list);
        int width = 0, height = 0;
        ImageList_GetIconSize(list.get(), &width, &height);
        EXPECT_EQ(width, side);
        EXPECT_EQ(height, side);
        const win32forms::Bitmap drawn = drawnFirstPicture(list.get());
        EXPECT_NEAR(darkWidth(drawn.get()), square, 1);

        const win32forms::Bitmap picture = win32forms::atScreenSize(win32forms::pictureFrom(png), dpi);
        EXPECT_EQ(win32forms::bitmapSize(picture.get()).cx, side);
        EXPECT_EQ(win32forms::bitmapSize(picture.get()).cy, side);
        EXPECT_NEAR(darkWidth(picture.get()), square, 1);

        if (dpi == 96) {
            EXPECT_EQ(pixelsOf(drawn.get()), original);
            EXPECT_EQ(pixelsOf(picture.get()), original);
        }
    }
    // A group whose first picture cannot be read takes the fallback size, in design pixels too.
    const win32forms::ImageList unreadable =
        win32forms::imageListFrom(forms::makePictureGroup({"no picture"}), {16, 16}, 144);
    int width = 0, height = 0;
    ImageList_GetIconSize(unreadable.get(), &width, &height);
    EXPECT_EQ(width, 24);
}

} // namespace
