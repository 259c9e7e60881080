// A picture of a window with the list-like and picture controls, filled as the task centre fills
// them, saved for a person to look at; its pixels show the owner-drawn parts drawn.
#include "forms/Forms.h"
#include "forms/PictureGroup.h"
#include "forms/TaskCentreContent.h"
#include "win32/Pictures.h"
#include "win32/Win32Backend.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace forms;

namespace {

// Beside the test programs' folder, as on Linux: build-win32/screenshots.
std::filesystem::path screenshotDirectory() {
    wchar_t exe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    const auto dir = std::filesystem::path(exe).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(dir);
    return dir;
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A PNG of one colour with a darker square inside.
std::string png(COLORREF color, SIZE size = {16, 16}) {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, size.cx, size.cy);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ before = SelectObject(dc, bitmap);
    HBRUSH fill = CreateSolidBrush(color);
    HBRUSH dark =
        CreateSolidBrush(RGB(GetRValue(color) * 2 / 3, GetGValue(color) * 2 / 3, GetBValue(color) * 2 / 3));
    const RECT all{0, 0, size.cx, size.cy}, inner{3, 3, size.cx - 3, size.cy - 3};
    FillRect(dc, &all, fill);
    FillRect(dc, &inner, dark);
    SelectObject(dc, before);
    DeleteObject(fill);
    DeleteObject(dark);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    const auto file = std::filesystem::temp_directory_path() / "forms_picture.png";
    const bool saved = win32forms::savePng(bitmap, file.string());
    DeleteObject(bitmap);
    EXPECT_TRUE(saved);
    return readFile(file);
}

FormSpec picturedForm() {
    using K = Kind;
    return {
        .name = "列表控件",
        .caption = "列表控件 - 下发任务",
        .rect = {40, 40, 640, 480},
        .controls = {
            {.name = "工具条", .kind = K::ToolBar, .rect = {0, 0, 520, 40}, .fontFamily = "宋体"},
            {.name = "图片框1", .kind = K::PictureBox, .rect = {530, 2, 96, 36}},
            {.name = "超级按钮_查询", .kind = K::ImageButton, .rect = {8, 44, 80, 20}, .text = "查询"},
            {.name = "超级按钮_筛选", .kind = K::ImageButton, .rect = {96, 44, 80, 20}, .text = "筛选"},
            {.name = "图形按钮_首页", .kind = K::GraphicButton, .rect = {184, 44, 40, 20}, .text = "首页"},
            {.name = "树型框1", .kind = K::TreeView, .rect = {8, 72, 176, 200}},
            {.name = "分隔条_纵向", .kind = K::Splitter, .rect = {184, 72, 5, 200}, .options = Vertical},
            {.name = "超级列表框_总列表",
             .kind = K::ListView,
             .rect = {190, 72, 436, 200},
             .options = CheckBoxes,
             .fontFamily = "宋体"},
            {.name = "选择夹1",
             .kind = K::TabControl,
             .rect = {8, 280, 400, 150},
             .text = "基本设置\n行列设置\n统计/颜色"},
            {.name = "显示列表框",
             .kind = K::CheckListBox,
             .parent = "选择夹1",
             .rect = {6, 6, 130, 100},
             .page = 0},
            {.name = "树型框_部门",
             .kind = K::TreeView,
             .parent = "选择夹1",
             .rect = {144, 6, 160, 100},
             .options = CheckBoxes,
             .page = 0},
        }};
}

const COLORREF background = RGB(225, 238, 250), filterNormal = RGB(120, 200, 120),
               searchPicture = RGB(250, 200, 120), searchHover = RGB(250, 220, 160),
               strip = RGB(70, 130, 180);

void fill(Window& w) {
    auto& bar = w.get<ToolBar>("工具条");
    bar.setPictureGroup(
        makePictureGroup({png(RGB(220, 0, 0)), png(RGB(0, 130, 0)), png(RGB(0, 0, 220)), "坏图"}));
    bar.setListStyle(true);
    bar.setBackColor(background);
    for (const ToolButton& b : std::vector<ToolButton>{{.text = "下发任务", .picture = 0},
                                                       {.text = "刷新列表", .picture = 1},
                                                       {.text = "查看", .picture = 2},
                                                       {.separator = true},
                                                       {.text = "打印", .picture = 2},
                                                       {.text = "退出", .picture = 3, .tooltip = "退出系统"}})
        bar.addButton(b);
    bar.setButtonVisible(4, false);
    w.get<PictureBox>("图片框1").setPicture(png(strip, {96, 36}));
    w.get<ImageButton>("超级按钮_查询")
        .setPictures(png(searchPicture, {80, 20}), png(searchHover, {80, 20}),
                     png(RGB(220, 170, 90), {80, 20}));
    w.get<ImageButton>("超级按钮_筛选").setStateColors(filterNormal, RGB(160, 230, 160), RGB(90, 170, 90));

    auto& tree = w.get<TreeView>("树型框1");
    tree.setPictureGroup(makePictureGroup({png(RGB(200, 160, 0)), png(RGB(0, 150, 150))}));
    tree.setHasLines(true);
    sample_content::fillTaskTree(tree);
    auto& list = w.get<ListView>("超级列表框_总列表");
    sample_content::fillTaskList(list);
    list.setRowTextColor(2, RGB(220, 0, 0));

    auto& columns = w.get<CheckListBox>("显示列表框");
    for (const char* title : {"标题", "发送人", "日期"})
        columns.setChecked(columns.addItem(title), true);
    auto& departments = w.get<TreeView>("树型框_部门");
    const auto company = departments.addNode(-1, "总公司");
    departments.setNodeChecked(departments.addNode(company, "财务部"), true);
    departments.addNode(company, "销售部");
    departments.expandAll();
}

void settle() {
    for (int i = 0; i < 10; ++i) {
        backend().processEvents();
        Sleep(20);
    }
}

// The window as the screen shows it, frame included. (The system's own picture of a window leaves
// out its child windows under Wine.)
HBITMAP screenCopy(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    HDC screen = GetDC(nullptr);
    HBITMAP copy = CreateCompatibleBitmap(screen, r.right - r.left, r.bottom - r.top);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ before = SelectObject(dc, copy);
    BitBlt(dc, 0, 0, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY);
    SelectObject(dc, before);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return copy;
}

// The colour of the picture at a point of a control, given in the control's client coordinates.
COLORREF pixelAt(HBITMAP picture, HWND window, const Control& c, POINT at) {
    ClientToScreen(reinterpret_cast<HWND>(c.handle()), &at);
    RECT frame;
    GetWindowRect(window, &frame);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ before = SelectObject(dc, picture);
    const COLORREF color = GetPixel(dc, at.x - frame.left, at.y - frame.top);
    SelectObject(dc, before);
    DeleteDC(dc);
    return color;
}

} // namespace

TEST(ControlsPicture, OwnerDrawnControlsShowTheirPicturesAndColours) {
    installBackend(makeWin32Backend());
    {
        auto w = backend().createWindow(picturedForm());
        fill(*w);
        w->show();
        settle();
        const HWND window = reinterpret_cast<HWND>(w->handle());
        HBITMAP picture = screenCopy(window);
        EXPECT_TRUE(
            win32forms::savePng(picture, (screenshotDirectory() / "win32_list_controls.png").string()));
        EXPECT_EQ(pixelAt(picture, window, w->control("超级按钮_查询"), {1, 1}), searchPicture);
        EXPECT_EQ(pixelAt(picture, window, w->control("超级按钮_筛选"), {3, 3}), filterNormal);
        EXPECT_EQ(pixelAt(picture, window, w->control("图片框1"), {1, 1}), strip);
        EXPECT_EQ(pixelAt(picture, window, w->control("工具条"), {510, 20}), background);
        // Ticks set before the first painting survive it.
        EXPECT_TRUE(w->get<TreeView>("树型框_部门").nodeChecked(1));
        EXPECT_TRUE(w->get<ListView>("超级列表框_总列表").rowChecked(1));
        DeleteObject(picture);

        // The mouse over the button brings its second picture.
        POINT over{40, 10};
        ClientToScreen(reinterpret_cast<HWND>(w->control("超级按钮_查询").handle()), &over);
        SetCursorPos(over.x, over.y);
        settle();
        picture = screenCopy(window);
        EXPECT_EQ(pixelAt(picture, window, w->control("超级按钮_查询"), {1, 1}), searchHover);
        DeleteObject(picture);
        w->destroy();
    }
    removeBackend();
}
