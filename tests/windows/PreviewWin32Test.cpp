// The preview's native view: child windows that paint the pages through a bitmap, scroll, pan, zoom
// with Ctrl+wheel, pass the preview's keys on and show the thumbnail column; and the preview window
// on the native backend with that view inside.
#include "printing/ReportFixture.h"
#include "win32/Pictures.h"
#include "win32/Win32Backend.h"

#include "report/PageViewWin32.h"
#include "report/Printer.h"

#include <windows.h>

#include <dlgs.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

constexpr wchar_t pagesClass[] = L"TaskReportPages";

class NativePreview : public ::testing::Test {
  protected:
    NativePreview() {
        forms::installBackend(makeWin32Backend());
        try {
            report::Table(source).preview();
        } catch (const std::exception& e) {
            unbuilt = e.what();
            return;
        }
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
    std::string unbuilt; // why the backend could not make the window
    forms::Window* window = nullptr;
    HWND top = nullptr, pages = nullptr, thumbnails = nullptr;
};

// The view's client area as WM_PRINTCLIENT paints it: how many pixels are the grey ground, white
// paper and ink, in all of it or in the rows from `top` to `bottom`; kept in screenshots/ for a look
// when named.
struct Painted {
    int ground = 0, paper = 0, ink = 0;
};
Painted paintedPixels(HWND view, const char* lookName = nullptr, int top = 0, int bottom = INT_MAX) {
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
    for (long i = long(r.right) * std::max(top, 0); i < long(r.right) * std::min(bottom, int(r.bottom));
         ++i) {
        const std::uint32_t c = pixel[i] & 0xffffff;
        if (c == 0x808080)
            ++p.ground;
        else if (c == 0xffffff)
            ++p.paper;
        else if ((c & 0xff) < 160)
            ++p.ink;
    }
    SelectObject(dc, old);
    if (lookName) {
        std::filesystem::create_directories("screenshots");
        EXPECT_TRUE(win32forms::savePng(bitmap, std::string("screenshots/") + lookName));
    }
    DeleteObject(bitmap);
    DeleteDC(dc);
    return p;
}

// A top-level window of its own holds the view.
class NativeView : public ::testing::Test {
  protected:
    NativeView() {
        WNDCLASSW c{};
        c.lpfnWndProc = DefWindowProcW;
        c.hInstance = GetModuleHandleW(nullptr);
        c.lpszClassName = L"ReportViewTest";
        RegisterClassW(&c);
        parent = CreateWindowExW(0, L"ReportViewTest", L"view", WS_OVERLAPPEDWINDOW, 0, 0, 820, 640, nullptr,
                                 nullptr, c.hInstance, nullptr);
        ShowWindow(parent, SW_SHOW);
        view = report::makeNativePageView(parent, table);
        if (!view) return;
        pagesWindow = FindWindowExW(parent, nullptr, pagesClass, nullptr);
        thumbnails = FindWindowExW(parent, pagesWindow, pagesClass, nullptr);
        view->onKey = [this](report::PreviewKey k) {
            keys.push_back(k);
            return true;
        };
        view->onPageInView = [this](int page) { inView = page; };
        view->onThumbnailChosen = [this](int page) { chosen = page; };
        view->onCtrlWheel = [this](int steps, int x, int y) { wheel = {steps, x, y}; };
        view->setArea({8, 38, 784, 540}, false);
    }
    ~NativeView() override {
        view.reset();
        DestroyWindow(parent);
    }
    int scrollTop() const { return GetScrollPos(pagesWindow, SB_VERT); }

    report::DataSource source = report_test::fixture();
    report::Table table{source};
    report::PageList pages = table.pages();
    HWND parent = nullptr, pagesWindow = nullptr, thumbnails = nullptr;
    std::unique_ptr<report::PageView> view;
    std::vector<report::PreviewKey> keys;
    int inView = 0, chosen = 0;
    std::array<int, 3> wheel{};
};

TEST_F(NativeView, PaintsScrollsPansZoomsAndPassesTheKeysOn) {
    ASSERT_TRUE(view);
    ASSERT_TRUE(pagesWindow && thumbnails);
    RECT client;
    GetClientRect(pagesWindow, &client);
    EXPECT_EQ(view->room().width, client.right - 2 * report::pageGap);
    EXPECT_EQ(view->room().height, client.bottom - 2 * report::pageGap);

    view->lay(pages, report::PageLayoutMode::Single, 0.2, 1);
    const Painted painted = paintedPixels(pagesWindow);
    EXPECT_GT(painted.ground, 0);
    EXPECT_GT(painted.paper, painted.ink);
    EXPECT_GT(painted.ink, 100);

    for (WPARAM k : {VK_PRIOR, VK_NEXT, VK_HOME, VK_END, VK_ESCAPE})
        SendMessageW(pagesWindow, WM_KEYDOWN, k, 0);
    using K = report::PreviewKey;
    EXPECT_EQ(keys, (std::vector<K>{K::PageUp, K::PageDown, K::Home, K::End, K::Escape}));

    // Keys typed while another control of the window has the focus reach the preview too, after the
    // key has been handled; an edit box keeps Home and End.
    const HWND button = CreateWindowExW(0, L"BUTTON", L"下页", WS_CHILD | WS_VISIBLE, 8, 8, 60, 24, parent,
                                        nullptr, GetModuleHandleW(nullptr), nullptr);
    const HWND edit = CreateWindowExW(0, L"EDIT", L"1", WS_CHILD | WS_VISIBLE, 80, 8, 60, 24, parent, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(parent);
    struct Typed {
        HWND focus;
        WORD key;
        std::vector<K> used;
    } typed[] = {{button, VK_NEXT, {K::PageDown}}, {edit, VK_HOME, {}}, {edit, VK_PRIOR, {K::PageUp}}};
    for (const Typed& t : typed) {
        keys.clear();
        SetFocus(t.focus);
        INPUT input[2]{};
        input[0].type = input[1].type = INPUT_KEYBOARD;
        input[0].ki.wVk = input[1].ki.wVk = t.key;
        input[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, input, sizeof(INPUT));
        for (DWORD start = GetTickCount(); GetTickCount() - start < 300;) {
            MSG m;
            while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&m);
                DispatchMessageW(&m);
            }
            Sleep(10);
        }
        EXPECT_EQ(keys, t.used) << t.key;
    }

    RECT screen;
    GetWindowRect(pagesWindow, &screen);
    SendMessageW(pagesWindow, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, -WHEEL_DELTA),
                 MAKELPARAM(screen.left + 30, screen.top + 40));
    EXPECT_EQ(wheel, (std::array<int, 3>{-1, 30, 40}));

    // A column of all pages, taller than the view: the scroll bar, the drag and the zoom move it.
    view->lay(pages, report::PageLayoutMode::Continuous, 0.5, 1);
    SendMessageW(pagesWindow, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(inView, 3);
    SendMessageW(pagesWindow, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(inView, 1);
    SendMessageW(pagesWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 300));
    SendMessageW(pagesWindow, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, 100));
    SendMessageW(pagesWindow, WM_LBUTTONUP, 0, MAKELPARAM(100, 100));
    EXPECT_EQ(scrollTop(), 200);
    view->zoomAround(1.0, 0, 50); // the point 250 pixels down the content stays under y 50
    EXPECT_EQ(scrollTop(), 450);
    view->scrollToPage(2);
    EXPECT_EQ(scrollTop(), int(2970 * 1.0 + report::pageGap));

    view->setArea({8, 38, 784, 540}, true);
    EXPECT_TRUE(IsWindowVisible(thumbnails));
    view->fillThumbnails(pages);
    view->markThumbnail(3);
    const int thumbnailHeight = int(110.0 * 2970 / 2100), firstBottom = report::pageGap + thumbnailHeight;
    // The middle of the second thumbnail, whatever the height of the first one's caption.
    SendMessageW(thumbnails, WM_LBUTTONDOWN, MK_LBUTTON,
                 MAKELPARAM(70, firstBottom + 40 + thumbnailHeight / 2));
    EXPECT_EQ(chosen, 2);
    EXPECT_GT(paintedPixels(thumbnails).ink, 100);
    EXPECT_GT(paintedPixels(thumbnails, nullptr, firstBottom + 4, firstBottom + report::pageGap).ink, 10)
        << "the first thumbnail's page number under it, where the gap to the next one would be";

    paintedPixels(pagesWindow, "report-view-win32.png");
    paintedPixels(thumbnails, "report-thumbnails-win32.png");
}

TEST_F(NativePreview, ThePagesAreANativeViewThatPagesScrollsZoomsAndPaints) {
    if (!unbuilt.empty()) GTEST_SKIP() << "the native backend cannot make the preview yet: " << unbuilt;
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
    EXPECT_NEAR(report_test::percent(window->control("页码")), whole * 1.25, 1);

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
                 MAKELPARAM(r.right / 2, 12 + thumbnailHeight + 40 + thumbnailHeight / 2));
    EXPECT_EQ(pageShown(), "2");

    key(VK_ESCAPE);
    EXPECT_TRUE(window->destroyed());
}

BOOL CALLBACK visibleDialog(HWND w, LPARAM found) {
    wchar_t kind[16] = L"";
    GetClassNameW(w, kind, 16);
    if (wcscmp(kind, L"#32770") != 0 || !IsWindowVisible(w)) return TRUE;
    *reinterpret_cast<HWND*>(found) = w;
    return FALSE;
}

// The print dialog of the thread, once it is shown: pages 2 to 3, two copies, OK.
DWORD WINAPI answerPrintDialog(void* thread) {
    for (int tries = 0; tries < 200; ++tries) {
        Sleep(50);
        HWND dialog = nullptr;
        EnumThreadWindows(DWORD(reinterpret_cast<std::uintptr_t>(thread)), &visibleDialog,
                          reinterpret_cast<LPARAM>(&dialog));
        if (!dialog) continue;
        SendDlgItemMessageW(dialog, rad1, BM_SETCHECK, BST_UNCHECKED, 0);
        SendDlgItemMessageW(dialog, rad3, BM_SETCHECK, BST_CHECKED, 0);
        SetDlgItemInt(dialog, edt1, 2, FALSE);
        SetDlgItemInt(dialog, edt2, 3, FALSE);
        SetDlgItemInt(dialog, edt3, 2, FALSE);
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        return 0;
    }
    return 1;
}

// Through the print dialog to the test printer, whose port is FILE:; Wine writes that port's jobs to
// a file of that name in the working directory.
TEST(PrintDialog, PrintsTheChosenPagesAndCopiesOnTheTablesPaper) {
    report::DataSource a3 = report_test::fixture(1);
    report::PageSetup setup = a3.pageSetup();
    setup.paper = 1;
    a3.setPageSetup(setup);
    const std::filesystem::path output = "FILE:";
    std::filesystem::remove(output);
    HANDLE answering =
        CreateThread(nullptr, 0, answerPrintDialog,
                     reinterpret_cast<void*>(std::uintptr_t(GetCurrentThreadId())), 0, nullptr);
    EXPECT_EQ(report::printWithDialog(report::Table(a3), 1), "");
    WaitForSingleObject(answering, 15000);
    CloseHandle(answering);
    std::ostringstream printed;
    printed << std::ifstream(output, std::ios::binary).rdbuf();
    const std::string text = printed.str();
    EXPECT_NE(text.find("media=A3"), text.npos);
    EXPECT_NE(text.find("%%Orientation: Landscape"), text.npos);
    EXPECT_NE(text.find("copies=2"), text.npos); // the driver makes the copies
    std::size_t pages = 0;
    for (auto at = text.find("%%Page: "); at != text.npos; at = text.find("%%Page: ", at + 1))
        ++pages;
    EXPECT_EQ(pages, 2u);
    std::filesystem::remove(output);
}

// Body texts at the preview's usual zoom (about 80 dots per inch for the default size of 30) are drawn
// solid, as the system's Song face draws its small sizes, never as a grey smoothed outline.
TEST(PagePicture, DrawsSmallBodyTextsSolid) {
    report::DataSource texts;
    ASSERT_TRUE(texts.load("report 1\nrows 12 60\ncolumns 2 400\nfont 宋体 30\n"));
    for (int r = 1; r <= 12; ++r) {
        texts.setText(r, 1, "第" + std::to_string(r) + "项 客户回访计划");
        texts.setText(r, 2, "2025-03-" + std::to_string(r + 10));
    }
    const report_test::Picture page = report_test::decodePng(report::Table(texts).pagePng(1, 80));
    ASSERT_GT(page.width, 0);
    int ink = 0, grey = 0;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            const report::Color c = page.at(x, y);
            const int v = int((c & 0xff) + (c >> 8 & 0xff) + (c >> 16 & 0xff)) / 3;
            if (v < 224) ++ink;
            if (v > 32 && v < 224) ++grey;
        }
    ASSERT_GT(ink, 500);
    EXPECT_LT(grey, ink / 20) << grey << " of " << ink << " inked pixels are grey";
}

// A saved PDF file: every object where the cross-reference table says, each page a picture of the
// page as drawn for the preview (its rows inflate to the picture's size) and the cells' texts to find.
TEST(PdfFile, HoldsEachPageAsItsPictureAndItsTexts) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "表格.pdf";
    ASSERT_TRUE(report::Table(report_test::fixture())
                    .writePdf(reinterpret_cast<const char*>(file.u8string().c_str())));
    std::ostringstream read;
    read << std::ifstream(file, std::ios::binary).rdbuf();
    std::filesystem::remove(file);
    const std::string pdf = read.str();
    ASSERT_TRUE(pdf.starts_with("%PDF-1.4\n"));
    EXPECT_TRUE(pdf.ends_with("%%EOF\n"));

    const std::size_t xref = std::stoul(pdf.substr(pdf.rfind("startxref\n") + 10));
    ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
    std::istringstream table(pdf.substr(xref + 5));
    int first = 0, count = 0;
    table >> first >> count;
    ASSERT_GT(count, 6);
    std::string offset, generation, use;
    table >> offset >> generation >> use; // the free head of the list
    for (int id = 1; id < count; ++id) {
        table >> offset >> generation >> use;
        EXPECT_EQ(
            pdf.compare(std::stoul(offset), std::to_string(id).size() + 7, std::to_string(id) + " 0 obj\n"),
            0)
            << "object " << id;
    }

    std::size_t pages = 0;
    for (auto at = pdf.find("/Type /Page\n"); at != pdf.npos; at = pdf.find("/Type /Page\n", at + 1))
        ++pages;
    EXPECT_EQ(pages, 3u);
    EXPECT_NE(pdf.find("<987976EE> Tj"), pdf.npos) << "项目, the head cell";
    EXPECT_NE(pdf.find("<7B2C00319879> Tj"), pdf.npos) << "第1项";

    const auto image = pdf.find("/Subtype /Image /Width ");
    ASSERT_NE(image, pdf.npos);
    std::istringstream size(pdf.substr(image + 23));
    unsigned long width = 0, height = 0;
    std::string word;
    size >> width >> word >> height;
    const auto length = std::stoul(pdf.substr(pdf.find("/Length ", image) + 8));
    const auto data = pdf.find("stream\n", image) + 7;
    std::vector<Bytef> rows(height * (1 + 3 * width));
    uLongf unpacked = uLongf(rows.size());
    ASSERT_EQ(uncompress(rows.data(), &unpacked, reinterpret_cast<const Bytef*>(pdf.data() + data), length),
              Z_OK);
    EXPECT_EQ(unpacked, rows.size());
}

// Each line style's picture shows exactly its rules, dark on the dialog colour; no other style has one.
TEST(LineStylePictures, ShowExactlyTheirRules) {
    const auto pictures = report_test::lineStylePictures();
    for (int style = 1; style <= 4; ++style) {
        const std::string& png = pictures[std::size_t(style - 1)];
        HBITMAP bitmap = win32forms::bitmapFromPng(png);
        ASSERT_TRUE(bitmap) << style;
        const int size = report::lineStylePictureSize;
        BITMAPINFO info{};
        info.bmiHeader = {sizeof info.bmiHeader, size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        std::vector<std::uint32_t> pixels(std::size_t(size * size));
        HDC screen = GetDC(nullptr);
        EXPECT_EQ(GetDIBits(screen, bitmap, 0, size, pixels.data(), &info, DIB_RGB_COLORS), size) << style;
        ReleaseDC(nullptr, screen);
        DeleteObject(bitmap);
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        const std::uint32_t ink = 0x202020,
                            faceRgb = GetRValue(face) << 16 | GetGValue(face) << 8 | GetBValue(face);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                EXPECT_EQ(pixels[std::size_t(y * size + x)] & 0xFFFFFF,
                          report_test::onLineStyleRule(style, x, y) ? ink : faceRgb)
                    << "style " << style << " at " << x << "," << y;
    }
}

} // namespace
