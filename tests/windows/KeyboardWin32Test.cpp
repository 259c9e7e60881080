// The keyboard model on native windows, with key messages as the system queues them for the focused
// control: Tab leaves a multi-line box, Esc asks before typed text goes, Enter presses the default
// button; labels come right before their controls and picture radios carry their names.
#include "forms/Forms.h"
#include "forms/Keyboard.h"
#include "win32/Win32Backend.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace forms;

// Answers every question No and counts them.
class Answers final : public Observer {
  public:
    void windowShown(Window&, bool) override {}
    std::optional<int> messageBox(const MessageBoxInfo& info) override {
        asked.push_back(info.text);
        return IDNO;
    }
    std::optional<std::string> dialog(std::string_view, std::string_view) override { return std::nullopt; }
    std::vector<std::string> asked;
};

FormSpec letterForm() {
    return {.name = "信件",
            .caption = "信件 - 键盘",
            .rect = {60, 60, 380, 260},
            .controls =
                {{.name = "标签_标题", .kind = Kind::Label, .rect = {8, 10, 60, 20}, .text = "标    题："},
                 {.name = "标签_内容", .kind = Kind::Label, .rect = {8, 36, 60, 20}, .text = "内　　容："},
                 {.name = "标题", .kind = Kind::Edit, .rect = {72, 8, 275, 20}},
                 {.name = "内容",
                  .kind = Kind::Edit,
                  .rect = {72, 34, 275, 70},
                  .options = MultiLine | VerticalScroll},
                 {.name = "线型1",
                  .kind = Kind::RadioButton,
                  .rect = {72, 110, 50, 20},
                  .accessibleName = "全部表格线"},
                 {.name = "发送", .kind = Kind::ImageButton, .rect = {96, 182, 80, 20}, .text = "发  送"},
                 {.name = "退出", .kind = Kind::ImageButton, .rect = {266, 182, 80, 20}, .text = "退  出"}},
            .defaultButtons = {"发送"},
            .cancelButton = "退出",
            .askBeforeDiscarding = true};
}

HWND hwndOf(Window& w, std::string_view name) {
    return reinterpret_cast<HWND>(w.control(name).handle());
}

void key(HWND to, WPARAM vk) {
    PostMessageW(to, WM_KEYDOWN, vk, 1);
    PostMessageW(to, WM_KEYUP, vk, LPARAM(0xC0000001));
}

class NativeKeyboard : public ::testing::Test {
  protected:
    void SetUp() override {
        installBackend(makeWin32Backend());
        backend().setObserver(&answers);
        window = backend().createWindow(letterForm());
        window->get<Button>("发送").onClick = [this] { ++sent; };
        window->get<Button>("退出").onClick = [this] {
            ++quit;
            window->destroy();
        };
    }
    void TearDown() override {
        window.reset();
        removeBackend();
    }
    // Runs the window modally until the keys posted before have been handled and the last one closed it.
    void runUntilClosed() {
        PostMessageW(reinterpret_cast<HWND>(window->handle()), WM_CLOSE, 0, 0);
        window->onDestroying = [this] {
            focusAtClose = window->focusedControl();
            contentAtClose = window->control("内容").text();
        };
        window->showModal();
    }
    Answers answers;
    std::unique_ptr<Window> window;
    Control* focusAtClose = nullptr;
    std::string contentAtClose; // a closed window's controls read empty
    int sent = 0, quit = 0;
};

TEST_F(NativeKeyboard, TabLeavesTheContentAndEnterInTheTitlePressesTheDefaultButton) {
    window->show();
    EXPECT_EQ(window->focusedControl(), &window->control("标题"));
    key(hwndOf(*window, "标题"), VK_RETURN);
    key(hwndOf(*window, "标题"), VK_TAB);
    key(hwndOf(*window, "内容"), VK_TAB);
    runUntilClosed();
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(contentAtClose, "") << "Tab went into the box";
    ASSERT_TRUE(focusAtClose);
    EXPECT_EQ(focusAtClose->name(), "线型1");
}

TEST_F(NativeKeyboard, EscInTheContentAsksBeforeTheTypedTextGoes) {
    window->show();
    window->control("内容").setFocus();
    SendMessageW(hwndOf(*window, "内容"), WM_CHAR, L'x', 1);
    EXPECT_TRUE(window->get<Edit>("内容").modified());
    key(hwndOf(*window, "内容"), VK_ESCAPE);
    runUntilClosed();
    EXPECT_EQ(answers.asked, std::vector<std::string>{keyboard::discardQuestion});
    EXPECT_EQ(quit, 0) << "answered No, the letter stays";
    EXPECT_EQ(contentAtClose, "x");
}

TEST_F(NativeKeyboard, LabelsComeRightBeforeTheirControlsAndPictureRadiosCarryTheirNames) {
    EXPECT_EQ(GetWindow(hwndOf(*window, "标题"), GW_HWNDPREV), hwndOf(*window, "标签_标题"));
    EXPECT_EQ(GetWindow(hwndOf(*window, "内容"), GW_HWNDPREV), hwndOf(*window, "标签_内容"));
    // A picture of one pixel stands for a line style's.
    static const unsigned char png[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
        0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
        0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78,
        0xda, 0x63, 0x64, 0x60, 0xf8, 0x5f, 0x0f, 0x00, 0x02, 0x87, 0x01, 0x80, 0xeb, 0x47,
        0xba, 0x92, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    auto& radio = window->get<RadioButton>("线型1");
    radio.setPicture(std::string(reinterpret_cast<const char*>(png), sizeof png));
    wchar_t text[64] = {};
    GetWindowTextW(hwndOf(*window, "线型1"), text, 64);
    EXPECT_EQ(std::wstring(text), std::wstring(L"全部表格线"));
}

} // namespace

TEST(NativeToolbarKeys, TabReachesTheToolbarWhereArrowsAndEnterPressItsButtons) {
    installBackend(makeWin32Backend());
    {
        auto w = backend().createWindow(
            {.name = "中心",
             .caption = "中心 - 键盘",
             .rect = {60, 60, 400, 200},
             .controls = {{.name = "工具条", .kind = Kind::ToolBar, .rect = {0, 0, 390, 40}},
                          {.name = "查询", .kind = Kind::Edit, .rect = {8, 50, 200, 20}}}});
        auto& bar = w->get<ToolBar>("工具条");
        bar.addButton({.text = "刷新列表", .shortcut = "F5"});
        bar.addButton({.separator = true});
        bar.addButton({.text = "打印", .shortcut = "Ctrl+P"});
        std::vector<int> pressed;
        bar.onButtonClick = [&](int i) { pressed.push_back(i); };
        w->show();
        ASSERT_EQ(w->focusedControl(), &w->control("查询"));
        const HWND edit = hwndOf(*w, "查询"), toolbar = hwndOf(*w, "工具条");
        key(edit, VK_F5);
        key(edit, VK_TAB);      // round to the toolbar, its first button highlighted
        key(toolbar, VK_RIGHT); // over the separator to 打印
        key(toolbar, VK_RETURN);
        PostMessageW(reinterpret_cast<HWND>(w->handle()), WM_CLOSE, 0, 0);
        w->showModal();
        EXPECT_EQ(pressed, (std::vector<int>{0, 2}));
    }
    removeBackend();
}
