// The native windows as the system and the suite's sibling modules see them: modality by owner, a
// close guard subclassing with SetWindowLongA, a combo box filled with GBK A messages, and a
// picture of the sample form for a look by eye (build-win32/screenshots); what the painted
// window shows of colours, button texts and the selection.
#include "base/CloseGuard.h"
#include "forms/Backends.h"
#include "forms/Forms.h"
#include "win32/Win32Backend.h"

#include <windows.h>
// needs windows.h before it
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

namespace {

class NativeWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        forms::installBackend(makeWin32Backend());
        using forms::Kind;
        window = forms::backend().createWindow(
            {"样例",
             "样例窗口",
             {50, 50, 400, 300},
             {{.name = "组合框1", .kind = Kind::ComboBox, .rect = {10, 10, 120, 20}},
              {.name = "组合框_列表",
               .kind = Kind::ComboBox,
               .rect = {140, 10, 120, 20},
               .options = forms::DropDownList},
              {.name = "编辑框1", .kind = Kind::Edit, .rect = {10, 40, 120, 20}, .maxLength = 4},
              {.name = "编辑框_多行",
               .kind = Kind::Edit,
               .rect = {140, 40, 120, 60},
               .options = forms::MultiLine},
              {.name = "按钮1", .kind = Kind::Button, .rect = {10, 110, 60, 20}, .text = "确定"},
              {.name = "选择框1", .kind = Kind::CheckBox, .rect = {80, 110, 80, 20}, .text = "模糊"},
              {.name = "单选框1", .kind = Kind::RadioButton, .rect = {10, 140, 60, 20}, .text = "甲"},
              {.name = "按钮2", .kind = Kind::Button, .rect = {80, 140, 60, 20}, .text = "中间"},
              {.name = "单选框2", .kind = Kind::RadioButton, .rect = {150, 140, 60, 20}, .text = "乙"}}});
        window->show();
        hwnd = reinterpret_cast<HWND>(window->handle());
    }
    void TearDown() override {
        window.reset();
        forms::removeBackend();
    }
    std::unique_ptr<forms::Window> window;
    HWND hwnd = nullptr;
};

// The close box, as the system delivers it: WM_SYSCOMMAND, which the default handling turns into
// WM_CLOSE for whatever procedure is installed.
void clickCloseBox(HWND h) {
    SendMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0);
}

TEST_F(NativeWindows, CloseGuardSubclassesTheWindowAndSwallowsTheCloseBox) {
    const LONG_PTR original = GetWindowLongPtrA(hwnd, GWLP_WNDPROC);
    module::启用关闭保护(window->handle());
    EXPECT_NE(GetWindowLongPtrA(hwnd, GWLP_WNDPROC), original) << "the system's own subclassing";
    clickCloseBox(hwnd);
    SendMessageA(hwnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_FALSE(window->destroyed());
    // Every other message still reaches the window through the chain.
    SetWindowTextA(hwnd, "\xd0\xc2\xb1\xea\xcc\xe2"); // 新标题 in GBK
    EXPECT_EQ(window->text(), "新标题");

    module::解除关闭保护(window->handle());
    clickCloseBox(hwnd);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_TRUE(window->destroyed());
}

TEST_F(NativeWindows, GuardingAnotherWindowRestoresTheFirstOnesProcedure) {
    auto other = forms::backend().createWindow({"另一个", "另一个", {0, 0, 200, 100}, {}});
    const LONG_PTR original = GetWindowLongPtrA(hwnd, GWLP_WNDPROC);
    module::启用关闭保护(window->handle());
    module::启用关闭保护(other->handle());
    EXPECT_EQ(GetWindowLongPtrA(hwnd, GWLP_WNDPROC), original);
    clickCloseBox(hwnd);
    EXPECT_TRUE(window->destroyed());
    SendMessageA(reinterpret_cast<HWND>(other->handle()), WM_CLOSE, 0, 0);
    EXPECT_FALSE(other->destroyed());
    module::解除关闭保护(other->handle());
}

TEST_F(NativeWindows, SiblingFindsTheWindowByItsGbkCaption) {
    EXPECT_EQ(FindWindowExA(nullptr, nullptr, nullptr, "\xd1\xf9\xc0\xfd\xb4\xb0\xbf\xda"), hwnd); // 样例窗口
}

TEST_F(NativeWindows, ComboBoxFilledBySiblingInGbkReadsBackInUtf8) {
    auto& combo = window->get<forms::ComboBox>("组合框1");
    HWND h = reinterpret_cast<HWND>(combo.handle());
    SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("\xb5\xda\x31\xd2\xb3")); // 第1页
    SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("\xb5\xda\x32\xd2\xb3")); // 第2页
    SendMessageA(h, CB_SETCURSEL, 1, 0);
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), "第1页");
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(combo.text(), "第2页");
    // The portable call speaks UTF-8 to the same control.
    EXPECT_EQ(forms::sendMessage(combo.handle(), CB_FINDSTRINGEXACT, WPARAM(-1),
                                 reinterpret_cast<std::intptr_t>("第2页")),
              1);
    combo.addItem("第3页");
    char gbk[16] = {};
    SendMessageA(h, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(gbk));
    EXPECT_STREQ(gbk, "\xb5\xda\x33\xd2\xb3");
}

HWND hwndOf(const forms::Control& c) {
    return reinterpret_cast<HWND>(c.handle());
}

TEST_F(NativeWindows, WhatTheUserDoesRaisesEventsAndWhatCodeDoesDoesNot) {
    int clicks = 0, toggles = 0, edits = 0, choices = 0;
    auto& button = window->get<forms::Button>("按钮1");
    auto& box = window->get<forms::CheckBox>("选择框1");
    auto& edit = window->get<forms::Edit>("编辑框1");
    auto& list = window->get<forms::ComboBox>("组合框_列表");
    button.onClick = [&] { ++clicks; };
    box.onClick = [&] { ++toggles; };
    edit.onChanged = [&] { ++edits; };
    list.onUserSelected = [&] { ++choices; };

    SendMessageW(hwndOf(button), BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 1);

    SendMessageW(hwndOf(box), BM_CLICK, 0, 0);
    EXPECT_TRUE(box.checked());
    box.setChecked(false);
    EXPECT_EQ(toggles, 1);

    edit.setText("");
    for (wchar_t typed : std::wstring(L"甲乙丙丁戊"))
        SendMessageW(hwndOf(edit), WM_CHAR, typed, 0);
    EXPECT_EQ(edit.text(), "甲乙丙丁") << "typing stops at the limit";
    EXPECT_EQ(edits, 4);
    EXPECT_EQ(edit.caret(), 4);
    edit.setText("程序写的长文字");
    EXPECT_EQ(edits, 4);
    EXPECT_EQ(edit.caret(), 0);

    for (const char* item : {"一", "二"})
        list.addItem(item);
    list.setCurrentIndex(0);
    EXPECT_EQ(choices, 0);
    SendMessageW(hwndOf(list), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(list.currentIndex(), 1);
    EXPECT_EQ(choices, 1);
}

TEST_F(NativeWindows, RadioButtonsOfOneParentAreOneGroupWhateverLiesBetween) {
    auto& first = window->get<forms::RadioButton>("单选框1");
    auto& second = window->get<forms::RadioButton>("单选框2");
    SendMessageW(hwndOf(first), BM_CLICK, 0, 0);
    EXPECT_TRUE(first.checked());
    SendMessageW(hwndOf(second), BM_CLICK, 0, 0);
    EXPECT_TRUE(second.checked());
    EXPECT_FALSE(first.checked());
    first.setChecked(true);
    EXPECT_FALSE(second.checked());
}

TEST_F(NativeWindows, WaitCursorIsNestedAndShownOverTheControlsToo) {
    HWND button = hwndOf(window->control("按钮1"));
    const HCURSOR wait = LoadCursorW(nullptr, MAKEINTRESOURCEW(32514)); // IDC_WAIT
    auto pointerOver = [&](HWND h) {
        SendMessageW(h, WM_SETCURSOR, WPARAM(h), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    };
    forms::backend().setWaitCursor(true);
    forms::backend().setWaitCursor(true);
    EXPECT_EQ(pointerOver(button), wait);
    forms::backend().setWaitCursor(false);
    EXPECT_EQ(pointerOver(hwnd), wait) << "one wait still runs";
    forms::backend().setWaitCursor(false);
    EXPECT_NE(pointerOver(button), wait);
}

TEST_F(NativeWindows, TimerFiresUntilStopped) {
    auto timer = forms::backend().createTimer();
    int fired = 0;
    timer->onTimeout = [&] {
        if (++fired == 2) timer->stop();
    };
    timer->start(10);
    for (int i = 0; i < 200 && timer->active(); ++i) {
        forms::backend().processEvents();
        Sleep(5);
    }
    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(timer->active());
}

TEST_F(NativeWindows, MultiLineTextsAndCaretCountCharactersAndNewLines) {
    auto& edit = window->get<forms::Edit>("编辑框_多行");
    edit.setText("一\n二三");
    EXPECT_EQ(edit.text(), "一\n二三");
    EXPECT_EQ(GetWindowTextLengthW(hwndOf(edit)), 5) << "the control holds \\r\\n";
    edit.setCaret(3);
    EXPECT_EQ(edit.caret(), 3);
    DWORD start = 0, end = 0;
    SendMessageW(hwndOf(edit), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(end, 4u);
}

// Runs a check when a window is shown, then closes it, as a person answering it would.
class WhenShown : public forms::Observer {
  public:
    explicit WhenShown(std::function<void(forms::Window&)> check) : check_(std::move(check)) {}
    void windowShown(forms::Window& w, bool modal) override {
        shownModal = modal;
        check_(w);
        w.requestClose();
    }
    std::optional<int> messageBox(const forms::MessageBoxInfo&) override { return IDOK; }
    std::optional<std::string> dialog(std::string_view, std::string_view) override { return std::nullopt; }
    bool shownModal = false;

  private:
    std::function<void(forms::Window&)> check_;
};

TEST_F(NativeWindows, ModalWindowDisablesItsOwnerOnlyAndOpensCentredOnIt) {
    auto bystander = forms::backend().createWindow({"旁观", "旁观", {600, 400, 200, 100}, {}});
    bystander->show();
    auto dialog = forms::backend().createWindow({"对话", "对话", {0, 0, 200, 100}, {}});
    bool ownerEnabled = true, bystanderEnabled = false;
    forms::Rect place;
    WhenShown observer([&](forms::Window& w) {
        ownerEnabled = IsWindowEnabled(hwnd);
        bystanderEnabled = IsWindowEnabled(reinterpret_cast<HWND>(bystander->handle()));
        place = w.rect();
    });
    forms::backend().setObserver(&observer);
    {
        forms::EventScope handler(*window); // as a click in the window shows it
        dialog->showModal();
    }
    forms::backend().setObserver(nullptr);
    EXPECT_TRUE(observer.shownModal);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(bystanderEnabled);
    EXPECT_TRUE(IsWindowEnabled(hwnd)) << "given back when the modal window closed";
    EXPECT_TRUE(dialog->destroyed());
    const forms::Rect owner = window->rect();
    EXPECT_EQ(place.left + place.width / 2, owner.left + owner.width / 2);
    EXPECT_EQ(place.top + place.height / 2, owner.top + owner.height / 2);
}

// A window without a layout for a new size is a dialog box: no sizing border, no minimise or
// maximise box, and its client area as its form gives it. One that lays itself out stays sizeable,
// down to half the size it opened with.
TEST_F(NativeWindows, WindowsWithoutALayoutAreFramedAsDialogBoxes) {
    auto dialog = forms::backend().createWindow({"对话", "对话", {0, 0, 300, 200}, {}});
    auto sizeable = forms::backend().createWindow({"主窗口", "主窗口", {0, 0, 600, 400}, {}});
    sizeable->onResized = [] {};
    dialog->show();
    sizeable->show();
    const HWND d = reinterpret_cast<HWND>(dialog->handle()), s = reinterpret_cast<HWND>(sizeable->handle());
    const LONG dialogStyle = GetWindowLongW(d, GWL_STYLE), sizeableStyle = GetWindowLongW(s, GWL_STYLE);
    EXPECT_EQ(dialogStyle & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
    EXPECT_TRUE(GetWindowLongW(d, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
    EXPECT_EQ(dialog->clientWidth(), 294);
    EXPECT_EQ(dialog->clientHeight(), 167);
    EXPECT_EQ(sizeableStyle & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
              WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    MINMAXINFO limits{};
    SendMessageW(s, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    RECT r;
    GetWindowRect(s, &r);
    EXPECT_EQ(limits.ptMinTrackSize.x, (r.right - r.left) / 2);
    EXPECT_EQ(limits.ptMinTrackSize.y, (r.bottom - r.top) / 2);
}

// Fitted to the work area with the borders the system draws, which may be wider than the frame the
// outer sizes count: wider or taller than the screen, the window still ends inside it.
TEST_F(NativeWindows, WindowLargerThanTheScreenOpensInsideIt) {
    RECT area;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0));
    const int width = area.right - area.left, height = area.bottom - area.top;
    const struct {
        int width, height;
    } cases[] = {{width + 2, 300}, {400, height + 2}, {width + 300, height + 300}};
    for (const auto& c : cases) {
        auto big = forms::backend().createWindow({"大窗口", "大窗口", {0, 0, c.width, c.height}, {}});
        big->show();
        RECT r;
        ASSERT_TRUE(GetWindowRect(reinterpret_cast<HWND>(big->handle()), &r));
        EXPECT_GE(r.left, area.left) << c.width << "x" << c.height;
        EXPECT_GE(r.top, area.top) << c.width << "x" << c.height;
        EXPECT_LE(r.right, area.right) << c.width << "x" << c.height;
        EXPECT_LE(r.bottom, area.bottom) << c.width << "x" << c.height;
    }
}

// The suite's host installs no backend: the module's first export call brings the native one.
TEST(NativeDefault, FirstExportCallInstallsTheNativeBackend) {
    ASSERT_FALSE(forms::hasBackend());
    HMODULE library = LoadLibraryA("task_dispatch.dll");
    ASSERT_NE(library, nullptr);
    using VersionText = const char*(WINAPI*)();
    const auto version = reinterpret_cast<VersionText>(
        reinterpret_cast<void*>(GetProcAddress(library, "\xcf\xb5\xcd\xb3\xbd\xd3\xbf\xda\x5f\xc8\xa1\xb0\xe6"
                                                        "\xb1\xbe\xd0\xc5\xcf\xa2"))); // 系统接口_取版本信息
    ASSERT_NE(version, nullptr);
    EXPECT_NE(version(), nullptr);
    ASSERT_TRUE(forms::hasBackend());
    EXPECT_EQ(forms::backend().name(), "win32");
    FreeLibrary(library);
    forms::removeBackend();
}

std::filesystem::path screenshotDirectory() {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    const auto dir = std::filesystem::path(exe).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(NativeSample, PictureOfTheSampleForm) {
    forms::installBackend(makeWin32Backend());
    auto w = forms::backend().createWindow(sampleForm());
    w->get<forms::Edit>("编辑框_内容").setText("第一行：任务内容\n第二行：请按时完成");
    w->get<forms::CheckBox>("选择框1").setChecked(true);
    w->get<forms::RadioButton>("单选框2").setChecked(true);
    auto& pages = w->get<forms::ComboBox>("组合框_跳到");
    for (const char* page : {"1", "2", "3"})
        pages.addItem(page);
    pages.setCurrentIndex(0);
    w->get<forms::ColorPicker>("颜色框1").setColor(forms::rgb(220, 40, 40));
    w->get<forms::StatusBar>("状态条1").setPartWidths({250, 250, -1});
    w->get<forms::StatusBar>("状态条1").setPartText(0, "操作员：张三");
    w->get<forms::Label>("标签1").setTextColor(forms::rgb(0, 0, 160));
    w->get<forms::GroupBox>("分组框1").setCaptionColor(forms::rgb(160, 0, 0));
    const std::string file = (screenshotDirectory() / "win32-sample.png").string();
    bool saved = false;
    WhenShown observer([&](forms::Window& shown) {
        forms::backend().processEvents();
        saved = forms::backend().grab(shown, file);
    });
    forms::backend().setObserver(&observer);
    w->showModal();
    forms::backend().setObserver(nullptr);
    EXPECT_TRUE(saved);
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    w.reset();
    forms::removeBackend();
}

// What a person sees of a skinned form, read from the painted window: the faults here showed the
// system's colour, a cut caption or no selection while every call on the controls answered right.
TEST(NativeLook, PaintedFormShowsItsColoursWholeButtonTextsAndSelection) {
    forms::installBackend(makeWin32Backend());
    using forms::Kind;
    auto w = forms::backend().createWindow(
        {"外观",
         "外观",
         {50, 50, 400, 300},
         {{.name = "分组框", .kind = Kind::GroupBox, .rect = {10, 40, 180, 80}, .text = "搜索"},
          {.name = "工具条", .kind = Kind::ToolBar, .rect = {0, 130, 380, 40}},
          {.name = "树", .kind = Kind::TreeView, .rect = {200, 10, 180, 110}},
          {.name = "编辑框", .kind = Kind::Edit, .rect = {10, 190, 100, 20}}}});
    const forms::Color skin = forms::rgb(232, 240, 250);
    w->setBackColor(skin);
    w->control("分组框").setBackColor(skin);
    auto& toolbar = w->get<forms::ToolBar>("工具条");
    toolbar.addButton({"下发任务"});
    toolbar.setListStyle(true); // after the buttons, as the task centre's layout settings come
    auto& tree = w->get<forms::TreeView>("树");
    const auto selected = tree.addNode(tree.addNode(-1, "任务管理面板"), "未阅读任务");
    tree.expandAll();
    tree.selectNode(selected);
    w->show();
    w->control("编辑框").setFocus(); // the tree shows its selection without the focus
    const HWND h = reinterpret_cast<HWND>(w->handle());
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    HDC dc = GetDC(h);
    const auto count = [dc](RECT r, const std::function<bool(COLORREF)>& wanted) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += wanted(GetPixel(dc, x, y));
        return n;
    };
    EXPECT_EQ(GetPixel(dc, 300, 250), skin) << "the window erases in its back colour";
    EXPECT_EQ(GetPixel(dc, 100, 100), skin) << "so does a group box inside its frame";

    const HWND bar = reinterpret_cast<HWND>(toolbar.handle());
    RECT button{};
    SendMessageW(bar, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&button));
    HDC barDc = GetDC(bar);
    HGDIOBJ old = SelectObject(barDc, reinterpret_cast<HFONT>(SendMessageW(bar, WM_GETFONT, 0, 0)));
    SIZE text{};
    GetTextExtentPoint32W(barDc, L"下发任务", 4, &text);
    SelectObject(barDc, old);
    ReleaseDC(bar, barDc);
    EXPECT_GE(button.right - button.left, text.cx + 16)
        << "room for the picture and the whole text beside it";

    const HWND treeWindow = reinterpret_cast<HWND>(tree.handle());
    RECT node{};
    // The message takes the node in the rectangle it fills.
    const auto item = reinterpret_cast<HTREEITEM>(SendMessageW(treeWindow, TVM_GETNEXTITEM, TVGN_CARET, 0));
    std::memcpy(&node, &item, sizeof item);
    EXPECT_TRUE(SendMessageW(treeWindow, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&node)));
    MapWindowPoints(treeWindow, h, reinterpret_cast<POINT*>(&node), 2);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_GT(count(node, [highlight](COLORREF c) { return c == highlight; }), (node.right - node.left) * 4)
        << "the selected node stands out in the selection colour";
    ReleaseDC(h, dc);
    w.reset();
    forms::removeBackend();
}

// Disabled after it was painted, as the print settings disable the list of another page's choice.
TEST(NativeLook, DisabledCheckListGreysItsItems) {
    forms::installBackend(makeWin32Backend());
    auto w = forms::backend().createWindow(
        {"外观",
         "外观",
         {50, 50, 300, 200},
         {{.name = "列表", .kind = forms::Kind::CheckListBox, .rect = {10, 10, 200, 100}}}});
    auto& list = w->get<forms::CheckListBox>("列表");
    list.setChecked(list.addItem("任务名称任务名称"), true);
    w->show();
    const HWND h = reinterpret_cast<HWND>(list.handle());
    UpdateWindow(h);
    RECT label{.left = LVIR_LABEL};
    SendMessageW(h, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&label));
    const auto labelPixels = [h, &label](COLORREF wanted) {
        HDC dc = GetDC(h);
        int n = 0;
        for (int y = label.top; y < label.bottom; ++y)
            for (int x = label.left; x < label.right; ++x)
                n += GetPixel(dc, x, y) == wanted;
        ReleaseDC(h, dc);
        return n;
    };
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT), grey = GetSysColor(COLOR_GRAYTEXT);
    ASSERT_GT(labelPixels(text), 0) << "an enabled list draws its items in the text colour";
    list.setEnabled(false);
    UpdateWindow(h);
    EXPECT_EQ(labelPixels(text), 0);
    EXPECT_GT(labelPixels(grey), 0) << "the disabled list greys its items at once";
    list.setEnabled(true);
    UpdateWindow(h);
    EXPECT_GT(labelPixels(text), 0) << "and draws them in the text colour again";
    w.reset();
    forms::removeBackend();
}

// A node with children shows its expand button left of its text, the top ones while lines are on.
TEST(NativeLook, TreeNodesWithChildrenShowExpandButtons) {
    forms::installBackend(makeWin32Backend());
    auto w = forms::backend().createWindow({"外观",
                                            "外观",
                                            {50, 50, 300, 200},
                                            {{.name = "树",
                                              .kind = forms::Kind::TreeView,
                                              .rect = {10, 10, 200, 150},
                                              .options = forms::CheckBoxes}}});
    auto& tree = w->get<forms::TreeView>("树");
    tree.addNode(tree.addNode(tree.addNode(-1, "总公司"), "财务部"), "出纳组");
    tree.expandAll();
    w->show();
    const HWND h = reinterpret_cast<HWND>(tree.handle());
    // Whether the row at this depth, counted down from the top node, shows a button before its text
    // (its check box is unchecked, so without black).
    const auto hasButton = [h](int depth) {
        auto node = reinterpret_cast<HTREEITEM>(SendMessageW(h, TVM_GETNEXTITEM, TVGN_ROOT, 0));
        for (int i = 0; i < depth; ++i)
            node = reinterpret_cast<HTREEITEM>(SendMessageW(h, TVM_GETNEXTITEM, TVGN_CHILD, LPARAM(node)));
        RECT text{};
        std::memcpy(&text, &node, sizeof node); // the message takes the node in the rectangle it fills
        SendMessageW(h, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&text));
        UpdateWindow(h);
        HDC dc = GetDC(h);
        const COLORREF sign = GetSysColor(COLOR_WINDOWTEXT); // the plus or minus; box and lines are grey
        int signPixels = 0;
        for (int y = text.top; y < text.bottom; ++y)
            for (int x = 0; x < text.left; ++x)
                signPixels += GetPixel(dc, x, y) == sign;
        ReleaseDC(h, dc);
        return signPixels > 0;
    };
    struct Case {
        std::optional<bool> lines; // none: as the tree was made
        bool top, middle, leaf;
    };
    for (const Case& c : {Case{std::nullopt, true, true, false}, Case{true, true, true, false},
                          Case{false, false, true, false}}) {
        if (c.lines) tree.setHasLines(*c.lines);
        const char* what = !c.lines ? "as made" : *c.lines ? "lines on" : "lines off";
        EXPECT_EQ(hasButton(0), c.top) << what;
        EXPECT_EQ(hasButton(1), c.middle) << what;
        EXPECT_EQ(hasButton(2), c.leaf) << what;
    }
    w.reset();
    forms::removeBackend();
}

} // namespace
