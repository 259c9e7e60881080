// The preview window on the native backend: its pages are a child window that pages with the keys,
// scrolls, zooms with Ctrl+wheel, paints the pages, and shows the thumbnail column beside them.
#include "printing/ReportFixture.h"
#include "win32/Win32Backend.h"

#include <windows.h>

#include <filesystem>

namespace {

constexpr wchar_t pagesClass[] = L"TaskReportPages";

class NativePreview : public ::testing::Test {
  protected:
    NativePreview() {
        forms::installBackend(makeWin32Backend());
        report::Table(source).preview();
        for (const forms::TopLevel& t : forms::backend().topLevelWindows())
            if (t.caption == "打印预览")
                window = dynamic_cast<forms::Window*>(forms::backend().findByHandle(t.handle));
        if (!window) return;
        top = reinterpret_cast<HWND>(window->handle());
        pages = FindWindowExW(top, nullptr, pagesClass, nullptr);
        thumbnails = FindWindowExW(top, pages, pagesClass, nullptr);
    }
    ~NativePreview() override {
        report::closePreviews();
        forms::removeBackend();
    }
    std::string pageShown() { return window->control("页码框").text(); }
    void key(WPARAM k) { SendMessageW(pages, WM_KEYDOWN, k, 0); }

    report::DataSource source = report_test::fixture();
    forms::Window* window = nullptr;
    HWND top = nullptr, pages = nullptr, thumbnails = nullptr;
};

// The view's client area as WM_PRINTCLIENT paints it: how many pixels are the grey ground, white
// paper and ink.
struct Painted {
    int ground = 0, paper = 0, ink = 0;
};
Painted paintedPixels(HWND view) {
    RECT r;
    GetClientRect(view, &r);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, r.right, -r.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(view, WM_PRINTCLIENT, WPARAM(dc), PRF_CLIENT);
    GdiFlush();
    Painted p;
    const auto* pixel = static_cast<const std::uint32_t*>(bits);
    for (long i = 0; i < long(r.right) * r.bottom; ++i) {
        const std::uint32_t c = pixel[i] & 0xffffff;
        if (c == 0x808080)
            ++p.ground;
        else if (c == 0xffffff)
            ++p.paper;
        else if ((c & 0xff) < 160)
            ++p.ink;
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return p;
}

TEST_F(NativePreview, ThePagesAreANativeViewThatPagesScrollsZoomsAndPaints) {
    ASSERT_TRUE(window);
    ASSERT_TRUE(pages);
    ASSERT_TRUE(thumbnails);
    EXPECT_TRUE(IsWindowVisible(pages));
    EXPECT_FALSE(IsWindowVisible(thumbnails));
    EXPECT_FALSE(window->control("页面").visible()); // the headless picture is not needed

    const Painted painted = paintedPixels(pages);
    EXPECT_GT(painted.ground, 0);
    EXPECT_GT(painted.paper, painted.ink);
    EXPECT_GT(painted.ink, 100);

    struct Step {
        WPARAM key;
        const char* page;
    } steps[] = {{VK_NEXT, "2"}, {VK_END, "3"}, {VK_NEXT, "3"}, {VK_PRIOR, "2"}, {VK_HOME, "1"}};
    for (const Step& s : steps) {
        key(s.key);
        EXPECT_EQ(pageShown(), s.page) << s.key;
    }

    const int whole = report_test::percent(window->control("页码"));
    RECT r;
    GetWindowRect(pages, &r);
    SendMessageW(pages, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WHEEL_DELTA),
                 MAKELPARAM(r.left + 50, r.top + 50));
    EXPECT_EQ(report_test::percent(window->control("页码")), int(whole * 1.25 + 0.5));

    // All pages in a column: scrolling to the end brings the last page to the middle.
    auto& modes = window->get<forms::ComboBox>("显示方式");
    modes.setCurrentIndex(1);
    modes.onUserSelected();
    SendMessageW(pages, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(pageShown(), "3");
    SendMessageW(pages, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(pageShown(), "1");

    // The thumbnail column: a click on the second picture goes to page 2.
    auto& shown = window->get<forms::CheckBox>("缩略图");
    shown.setChecked(true);
    shown.onClick();
    EXPECT_TRUE(IsWindowVisible(thumbnails));
    GetClientRect(thumbnails, &r);
    const int thumbnailHeight = int(110.0 * 2970 / 2100);
    SendMessageW(thumbnails, WM_LBUTTONDOWN, MK_LBUTTON,
                 MAKELPARAM(r.right / 2, 12 + thumbnailHeight + 12 + 20));
    EXPECT_EQ(pageShown(), "2");

    std::filesystem::create_directories("screenshots");
    EXPECT_TRUE(forms::backend().grab(*window, "screenshots/report-preview-win32.png"));

    key(VK_ESCAPE);
    EXPECT_TRUE(window->destroyed());
}

} // namespace
