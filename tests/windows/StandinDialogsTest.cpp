// The stand-ins' own dialogs on native windows, with nobody answering for them: the about box and
// the help as the system's message boxes, the filter dialog and the personnel picker as windows of
// the forms layer. A timer plays the user: it finds the dialog by its caption, reads what it shows and
// presses a button; the call returns with what the user chose.
#include "store/Utf16.h"
#include "suite/SuiteFixture.h"
#include "win32/Win32Backend.h"

#include <windows.h>

namespace {

using text::utf8;
using text::wide;

std::wstring textOf(HWND h) {
    wchar_t text[1024] = {};
    GetWindowTextW(h, text, 1024);
    return text;
}

// What the user saw in the dialog (its controls' texts, one a line) and the button he pressed.
struct User {
    std::wstring caption, button;
    std::string seen;
    bool pressed = false;
};
User* user = nullptr;

BOOL CALLBACK readAndPress(HWND child, LPARAM) {
    const std::wstring text = textOf(child);
    if (!text.empty()) user->seen += utf8(text) + "\n";
    if (!user->pressed && text == user->button) {
        user->pressed = true;
        PostMessageW(child, BM_CLICK, 0, 0);
    }
    return TRUE;
}

void CALLBACK lookForTheDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindowW(nullptr, user->caption.c_str());
    if (!dialog || !IsWindowVisible(dialog)) return;
    KillTimer(nullptr, timer);
    EnumChildWindows(dialog, readAndPress, 0);
    if (!user->pressed) PostMessageW(dialog, WM_CLOSE, 0, 0); // no such button: the test fails, not hangs
}

class StandinDialogs : public SuiteTest {
  protected:
    StandinDialogs() { forms::installBackend(makeWin32Backend()); }
    ~StandinDialogs() override { forms::removeBackend(); }

    // Runs the call while the user waits for the dialog of that caption and presses the button.
    template <class Call> User answer(const char* caption, const char* button, Call call) {
        User u{wide(caption), wide(button), {}, false};
        user = &u;
        SetTimer(nullptr, 0, 50, lookForTheDialog);
        call();
        user = nullptr;
        return u;
    }
};

TEST_F(StandinDialogs, AboutAndHelpAreMessageBoxesTheUserCloses) {
    const User about = answer("关于", "确定", [&] { services().关于(conn(), "下发任务", "2.0.00.07"); });
    EXPECT_TRUE(about.pressed);
    EXPECT_NE(about.seen.find("下发任务\n\n版本：2.0.00.07"), std::string::npos) << about.seen;

    const User help = answer("帮助", "确定", [&] { services().帮助(conn(), "0001", "0701", "007"); });
    EXPECT_TRUE(help.pressed);
    EXPECT_NE(help.seen.find("下发任务：在“我的任务”下按状态查看收到的任务"), std::string::npos) << help.seen;
}

TEST_F(StandinDialogs, TheFilterDialogAndThePickerAreWindowsThatAnswerWhatTheUserChose) {
    std::string scheme;
    const User filter = answer("筛选", "确定", [&] {
        scheme = services().筛选(conn(), "007_006", "0001", "SELECT * FROM zg_rwnr");
    });
    EXPECT_TRUE(filter.pressed);
    EXPECT_NE(filter.seen.find("请选择列表的显示方案："), std::string::npos) << filter.seen;
    EXPECT_EQ(scheme, "007_006_01"); // the user's default, selected when the dialog opened

    std::string chosen = "unchanged";
    const User cancelled = answer("选择人员", "取消", [&] {
        chosen = services().添加人员(conn(), "0002,", "", "", "0001", 1, 0, "选择人员", "bm", 0);
    });
    EXPECT_TRUE(cancelled.pressed);
    EXPECT_EQ(chosen, "");
}

} // namespace
