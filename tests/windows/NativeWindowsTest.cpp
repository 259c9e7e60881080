// What the suite's sibling modules do to the module's windows by their native handles: subclass a
// window with SetWindowLongA to guard its close box, and fill a combo box with GBK A messages.
#include "forms/Forms.h"
#include "module/CloseGuard.h"
#include "win32/Win32Backend.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

class NativeWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        forms::installBackend(makeWin32Backend());
        window = forms::backend().createWindow(
            {"样例",
             "样例窗口",
             {50, 50, 400, 300},
             {{.name = "组合框1", .kind = forms::Kind::ComboBox, .rect = {10, 10, 120, 20}}}});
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

} // namespace
