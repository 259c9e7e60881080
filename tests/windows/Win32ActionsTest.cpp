// The user actions on native windows against the headless ones: each case runs on both backends
// and must come out the same, refused with the same words or firing the same events, and leave the
// same state. Native windows need an X display for Wine (scripts/test gives one).
#include "headless/Headless.h"
#include "win32/Actions.h"
#include "win32/Win32Backend.h"

#include <windows.h>

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace forms;

namespace {

ControlSpec control(std::string name, Kind kind, Rect rect, unsigned options = 0, std::string parent = {}) {
    ControlSpec c;
    c.name = std::move(name);
    c.kind = kind;
    c.rect = rect;
    c.options = options;
    c.parent = std::move(parent);
    c.text = c.name;
    return c;
}

FormSpec sampleForm() {
    FormSpec f{"样例", "样例窗口", {100, 100, 420, 300}, {}};
    f.controls = {
        control("按钮1", Kind::Button, {8, 8, 80, 24}),
        control("按钮_禁用", Kind::Button, {96, 8, 80, 24}, Disabled),
        control("按钮_隐藏", Kind::Button, {184, 8, 80, 24}, Hidden),
        control("分组框1", Kind::GroupBox, {8, 40, 260, 90}),
        control("选择框1", Kind::CheckBox, {8, 20, 100, 20}, 0, "分组框1"),
        control("编辑框_查询", Kind::Edit, {8, 50, 120, 22}, 0, "分组框1"),
        control("编辑框_内容", Kind::Edit, {8, 140, 200, 22}, ReadOnly),
        control("组合框1", Kind::ComboBox, {8, 170, 120, 200}, DropDownList),
        control("日期框1", Kind::DatePicker, {140, 170, 120, 22}),
    };
    f.controls[5].maxLength = 4;
    return f;
}

// Shows the windows, answers message boxes with OK and runs a step inside each modal window.
struct Observing : Observer {
    std::function<void(Window&)> inModal;
    void windowShown(Window& w, bool modal) override {
        if (modal && inModal) inModal(w);
        if (modal) w.destroy();
    }
    std::optional<int> messageBox(const MessageBoxInfo&) override { return IDOK; }
    std::optional<std::string> dialog(std::string_view, std::string_view) override { return std::string(); }
};

using Act = std::function<void(ui::UserActions&, Window&)>;

// What one action came to on a fresh sample window of the backend: the refusal, or the events it
// fired and what the window shows afterwards.
std::string outcome(std::unique_ptr<Backend> b, ui::UserActions& actions, const Act& act) {
    installBackend(std::move(b));
    Observing observer;
    backend().setObserver(&observer);
    std::string result;
    {
        auto w = backend().createWindow(sampleForm());
        int fired = 0;
        auto count = [&] { ++fired; };
        w->get<Button>("按钮1").onClick = count;
        w->get<Button>("选择框1").onClick = count;
        w->get<Edit>("编辑框_查询").onChanged = count;
        w->get<DatePicker>("日期框1").onChanged = count;
        auto& combo = w->get<ComboBox>("组合框1");
        for (const char* item : {"一", "二", "三"})
            combo.addItem(item);
        combo.onUserSelected = count;
        w->show();
        try {
            act(actions, *w);
            result = "fired " + std::to_string(fired);
            if (!w->destroyed())
                result += ", checked " + std::to_string(w->get<CheckBox>("选择框1").checked()) + ", text «" +
                          w->control("编辑框_查询").text() + "», item " +
                          std::to_string(combo.currentIndex()) + ", date " + w->control("日期框1").text();
            else
                result += ", closed";
        } catch (const ui::ActionRefused& e) {
            result =
                std::string("refused: ") + e.what() + (fired ? " (fired " + std::to_string(fired) + ")" : "");
        }
        if (!w->destroyed()) w->destroy();
    }
    backend().setObserver(nullptr);
    removeBackend();
    return result;
}

// A click on the window's own button while the modal window it opened is in front.
void behindModal(ui::UserActions& a, Window& w) {
    std::string refusal;
    auto dialog = backend().createWindow({"对话框", "对话框", {0, 0, 200, 120}, {}});
    auto counted = w.get<Button>("按钮1").onClick;
    w.get<Button>("按钮1").onClick = [&] {
        counted();
        Observing inside;
        inside.inModal = [&](Window&) {
            try {
                a.click(w, "按钮1");
            } catch (const ui::ActionRefused& e) {
                refusal = e.what();
            }
        };
        backend().setObserver(&inside);
        dialog->showModal();
    };
    a.click(w, "按钮1");
    if (!refusal.empty()) throw ui::ActionRefused(refusal);
}

TEST(Win32Actions, DoWhatTheHeadlessActionsDo) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display for Wine's windows";
    struct Case {
        const char* what;
        Act act;
        std::string expected;
    };
    const std::string untouched = "checked 0, text «编辑框_查询», item -1";
    const Case cases[] = {
        {"a click", [](auto& a, auto& w) { a.click(w, "按钮1"); }, "fired 1, " + untouched},
        {"a disabled button", [](auto& a, auto& w) { a.click(w, "按钮_禁用"); },
         "refused: 按钮_禁用 of 样例: disabled"},
        {"a hidden button", [](auto& a, auto& w) { a.click(w, "按钮_隐藏"); },
         "refused: 按钮_隐藏 of 样例: not shown to the user"},
        {"a box in a hidden group",
         [](auto& a, auto& w) {
             w.control("分组框1").setVisible(false);
             a.type(w, "编辑框_查询", "字");
         },
         "refused: 编辑框_查询 of 样例: not shown to the user"},
        {"a box in a disabled group",
         [](auto& a, auto& w) {
             w.control("分组框1").setEnabled(false);
             a.click(w, "选择框1");
         },
         "refused: 选择框1 of 样例: disabled"},
        {"a box of height 0",
         [](auto& a, auto& w) {
             w.control("选择框1").setRect({8, 20, 100, 0});
             a.click(w, "选择框1");
         },
         "refused: 选择框1 of 样例: not shown to the user"},
        {"a read-only box", [](auto& a, auto& w) { a.type(w, "编辑框_内容", "字"); },
         "refused: 编辑框_内容 of 样例: read-only"},
        {"a control the form lacks", [](auto& a, auto& w) { a.click(w, "按钮_没有"); },
         "refused: form 样例 has no control 按钮_没有"},
        {"an edit box clicked", [](auto& a, auto& w) { a.click(w, "编辑框_查询"); },
         "refused: 编辑框_查询 of 样例: not a button"},
        {"a tick", [](auto& a, auto& w) { a.click(w, "选择框1"); },
         "fired 1, checked 1, text «编辑框_查询», item -1"},
        {"typing beyond the limit", [](auto& a, auto& w) { a.type(w, "编辑框_查询", "一二三四五"); },
         "fired 1, checked 0, text «一二三四», item -1"},
        {"a combo item", [](auto& a, auto& w) { a.chooseComboItem(w, "组合框1", "二"); },
         "fired 1, checked 0, text «编辑框_查询», item 1"},
        {"a missing combo item", [](auto& a, auto& w) { a.chooseComboItem(w, "组合框1", "九"); },
         "refused: 组合框1 of 样例: no item 九"},
        {"a date",
         [](auto& a, auto& w) {
             a.pickDate(w, "日期框1", {2024, 3, 5});
         },
         "fired 1, " + untouched + ", date 2024-03-05"},
        {"an impossible date",
         [](auto& a, auto& w) {
             a.pickDate(w, "日期框1", {2023, 2, 29});
         },
         "refused: 日期框1 of 样例: no such date"},
        {"the window behind its modal window", behindModal,
         "refused: 按钮1 of 样例: the modal window 对话框 is in front (fired 1)"},
        {"the close box", [](auto& a, auto& w) { a.closeBox(w); }, "fired 0, closed"},
        {"a closed window",
         [](auto& a, auto& w) {
             w.destroy();
             a.closeBox(w);
         },
         "refused: window 样例: the window is closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string headless = outcome(headless::makeHeadlessBackend(), headless::userActions(), c.act);
        const std::string native = outcome(makeWin32Backend(), win32forms::userActions(), c.act);
        EXPECT_EQ(native, headless);
        EXPECT_EQ(headless.substr(0, c.expected.size()), c.expected);
    }
}

// A click on a window behind another brings it to the front, as the user's click does.
TEST(Win32Actions, AClickRaisesTheWindowItFallsIn) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display for Wine's windows";
    installBackend(makeWin32Backend());
    {
        auto behind = backend().createWindow(sampleForm());
        auto front = backend().createWindow({"前面", "前面的窗口", {150, 150, 300, 200}, {}});
        behind->show();
        front->show();
        backend().processEvents();
        // Shown again as the print settings are after a cancelled preview: in front, not active.
        front->setVisible(false);
        backend().processEvents();
        front->setVisible(true);
        backend().processEvents();
        ASSERT_EQ(backend().topLevelWindows().front().caption, "前面的窗口");
        win32forms::userActions().click(*behind, "按钮1");
        backend().processEvents();
        EXPECT_EQ(backend().topLevelWindows().front().caption, "样例窗口");
        front->destroy();
        behind->destroy();
    }
    removeBackend();
}

} // namespace
