// The native windows as the system and the suite's sibling modules see them: modality by owner, a
// close guard subclassing with SetWindowLongA, a combo box filled with GBK A messages, and a
// picture of the sample form for a look by eye (build-win32/screenshots).
#include "forms/Backends.h"
#include "forms/Forms.h"
#include "module/CloseGuard.h"
#include "win32/Win32Backend.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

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

std::filesystem::path screenshotDirectory() {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    const auto dir = std::filesystem::path(exe).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(NativeSample, PictureOfTheSampleForm) {
    forms::installBackend(makeWin32Backend());
    const BackendFactory native = nativeBackendFactory();
    auto w = forms::backend().createWindow(sampleFormFor(native));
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

} // namespace
