// Modal windows, the scripted observer, message boxes, dialogs, timers and the wait cursor on the
// headless backend.
#include "Backends.h"
#include "forms/Dialogs.h"

#include "headless/TestUi.h"

using namespace forms;
using namespace headless;

namespace {

std::unique_ptr<Window> sample(const std::string& caption = "样例窗口", Rect rect = {50, 50, 800, 600}) {
    auto spec = sampleForm();
    spec.caption = caption;
    spec.rect = rect;
    return backend().createWindow(spec);
}

} // namespace

TEST(HeadlessModal, AWindowLeftOpenIsDestroyedAndFailsTheTest) {
    TestUi ui;
    auto w = sample();
    int destroying = 0;
    w->onDestroying = [&] { ++destroying; };
    ui.script.onWindow("样例", [](Window& shown) { click(shown, "按钮1"); });
    w->showModal();
    EXPECT_TRUE(w->destroyed());
    EXPECT_EQ(destroying, 1);
    EXPECT_EQ(ui.backend().takeFailures(), std::vector<std::string>{"modal window 样例窗口 left open"});

    auto unseen = sample("无人处理");
    backend().setObserver(nullptr);
    unseen->showModal();
    EXPECT_TRUE(unseen->destroyed());
    EXPECT_EQ(ui.backend().takeFailures(),
              std::vector<std::string>{"modal window 无人处理 shown with no observer to act on it"});
    backend().setObserver(&ui.script);
}

TEST(HeadlessModal, NestedModalWindowsBlockTheOnesBeneath) {
    TestUi ui;
    auto outer = sample("任务中心");
    std::unique_ptr<Window> inner;
    outer->get<Button>("按钮1").onClick = [&] {
        inner = sample("任务查阅");
        inner->showModal();
    };
    ui.script.onWindow("任务中心", [&](Window& w) {
        click(w, "按钮1");
        EXPECT_TRUE(inner->destroyed());
        closeBox(w);
    });
    ui.script.onWindow("任务查阅", [&](Window& w) {
        EXPECT_THROW(click(*outer, "按钮1"), ActionRefused);
        closeBox(w);
    });
    outer->showModal();
    EXPECT_TRUE(outer->destroyed());
    EXPECT_EQ(ui.script.windowsShown(), (std::vector<std::string>{"任务中心", "任务查阅"}));
}

TEST(HeadlessModal, AWindowOpenedOnTopOfAModalOneIsUsable) {
    TestUi ui;
    auto outer = sample("任务中心");
    auto settings = sample("打印设置");
    ui.script.onWindow("任务中心", [&](Window& w) {
        settings->show();
        click(*settings, "按钮1");
        closeBox(w);
    });
    ui.script.onWindow("打印设置");
    outer->showModal();
    EXPECT_FALSE(settings->destroyed());
}

// As on Windows: a modal window disables the window whose handler opened it, and no other; it opens
// centred on that window, which opens centred on the 1024 × 768 screen, and never off the screen.
TEST(HeadlessModal, AModalWindowDisablesItsOwnerOnlyAndOpensCentredOnIt) {
    TestUi ui;
    auto centre = sample("任务中心", {0, 0, 800, 600});
    auto settings = sample("打印设置", {900, 700, 300, 200});
    std::unique_ptr<Window> review, formula;
    centre->get<Button>("按钮1").onClick = [&] {
        review = sample("任务查阅", {0, 0, 400, 300});
        review->showModal();
    };
    settings->get<Button>("按钮1").onClick = [&] {
        formula = sample("公式", {0, 0, 100, 100});
        formula->showModal();
    };
    ui.script.onWindow("任务中心", [&](Window& w) {
        EXPECT_EQ(w.rect(), (Rect{112, 84, 800, 600}));
        settings->show();
        click(w, "按钮1");
        closeBox(w);
    });
    ui.script.onWindow("打印设置", [&](Window& w) { EXPECT_EQ(w.rect(), (Rect{362, 284, 300, 200})); });
    ui.script.onWindow("任务查阅", [&](Window& w) {
        EXPECT_EQ(w.rect(), (Rect{312, 234, 400, 300}));
        EXPECT_THROW(click(*centre, "按钮1"), ActionRefused);
        click(*settings, "按钮1");
        closeBox(w);
    });
    ui.script.onWindow("公式", [&](Window& w) {
        EXPECT_EQ(w.rect(), (Rect{462, 334, 100, 100}));
        EXPECT_THROW(click(*settings, "按钮1"), ActionRefused);
        EXPECT_THROW(closeBox(*centre), ActionRefused);
        type(*review, "编辑框_查询", "评审窗口仍可使用");
        closeBox(w);
    });
    centre->showModal();
    EXPECT_EQ(ui.script.windowsShown(),
              (std::vector<std::string>{"任务中心", "打印设置", "任务查阅", "公式"}));
}

TEST(HeadlessModal, ScriptFailuresAndExpectationsNeverMet) {
    TestUi ui;
    ui.script.onWindow("任务中心", [](Window& w) { click(w, "按钮_禁用"); });
    ui.script.onWindow("任务编辑");
    ui.script.answerNext(IDYES, "删除");
    ui.script.answerDialog("添加人员", "12,13,");
    auto w = sample("任务中心");
    w->show();
    auto surprise = sample("意外");
    surprise->show();
    ui.script.finish();
    EXPECT_EQ(ui.script.takeFailures(),
              (std::vector<std::string>{
                  "script for window \"任务中心\" failed: 按钮_禁用 of 样例: disabled",
                  "unexpected window \"意外\" (form 样例); expected \"任务编辑\"",
                  "window \"任务编辑\" was expected but not shown",
                  "message box answer 6 for \"删除\" was not used",
                  "dialog \"添加人员\" was to be answered \"12,13,\" but not shown",
              }));
}

TEST(HeadlessModal, MessageBoxesAreAnsweredInOrderOrFailWithTheEscapeAnswer) {
    TestUi ui;
    ui.script.answerNext(IDYES, "删除");
    ui.script.answerNext(IDNO);
    EXPECT_EQ(showMessageBox({.text = "确定要删除吗？", .buttons = Buttons::YesNo}), IDYES);
    EXPECT_EQ(showMessageBox({.text = "任何问题", .buttons = Buttons::YesNo}), IDNO);
    EXPECT_TRUE(ui.backend().messageBoxes().empty());

    struct Case {
        Buttons buttons;
        int answer;
    };
    for (const Case& c : {Case{Buttons::Ok, IDOK}, Case{Buttons::OkCancel, IDCANCEL},
                          Case{Buttons::YesNo, IDNO}, Case{Buttons::YesNoCancel, IDCANCEL}})
        EXPECT_EQ(showMessageBox({.text = "没人回答", .title = "警告", .buttons = c.buttons}), c.answer);
    EXPECT_EQ(ui.backend().messageBoxes().size(), 4u);
    EXPECT_EQ(ui.backend().takeFailures().size(), 4u);
    EXPECT_EQ(ui.script.messageBoxes().size(), 6u);
    EXPECT_EQ(ui.script.messageBoxes()[4].title, "警告");

    ui.script.answerNext(IDOK, "保存");
    EXPECT_EQ(showMessageBox({.text = "发送成功"}), IDOK);
    EXPECT_EQ(ui.script.takeFailures(),
              std::vector<std::string>{
                  "message box \"发送成功\" was answered, but the answer was meant for one with \"保存\""});
}

TEST(HeadlessModal, DialogsFontsAndPopupMenusTakeTheQueuedAnswers) {
    TestUi ui;
    const Font bold{.family = "黑体", .pointSize = 12, .bold = true, .color = rgb(255, 0, 0)};
    ui.script.answerDialog("添加人员", "12,13,");
    ui.script.answerDialog(std::string(fontDialogName), fontText(bold));
    ui.script.answerDialog(std::string(fontDialogName), "");
    ui.script.answerDialog(std::string(popupMenuName), "删除");
    Observer* o = backend().observer();
    EXPECT_EQ(o->dialog("筛选", ""), std::nullopt); // not the next one queued
    EXPECT_EQ(o->dialog("添加人员", ""), "12,13,");
    EXPECT_EQ(forms::chooseFont({}), bold);
    EXPECT_EQ(forms::chooseFont({}), std::nullopt);
    EXPECT_EQ(forms::popupMenu({"修改", "删除"}), 1);
    EXPECT_EQ(forms::popupMenu({"修改", "删除"}), -1);
    EXPECT_EQ(forms::chooseFont({}), std::nullopt);
    EXPECT_EQ(ui.backend().takeFailures(), (std::vector<std::string>{"unexpected popup menu (修改\n删除)",
                                                                     "unexpected font dialog (宋体,9)"}));
}

TEST(HeadlessModal, FontTexts) {
    const Font all{.family = "宋体",
                   .pointSize = 10,
                   .bold = true,
                   .italic = true,
                   .underline = true,
                   .strikeOut = true,
                   .color = rgb(0x12, 0x34, 0x56)};
    EXPECT_EQ(fontText(all), "宋体,10,bold,italic,underline,strikeout,#123456");
    EXPECT_EQ(parseFontText(fontText(all)), all);
    EXPECT_EQ(parseFontText("宋体,9"), Font{});
    for (const char* bad : {"", "宋体", ",9", "宋体,0", "宋体,9x", "宋体,9,heavy", "宋体,9,#12345"})
        EXPECT_EQ(parseFontText(bad), std::nullopt) << bad;
}

TEST(HeadlessModal, TimersFireInTimeOrderOnTheVirtualClock) {
    TestUi ui;
    std::vector<std::string> fired;
    auto a = backend().createTimer();
    auto b = backend().createTimer();
    auto c = backend().createTimer();
    a->onTimeout = [&] { fired.push_back("a" + std::to_string(ui.backend().now())); };
    b->onTimeout = [&] { fired.push_back("b" + std::to_string(ui.backend().now())); };
    c->onTimeout = [&] {
        fired.push_back("c" + std::to_string(ui.backend().now()));
        c->stop();
        b.reset(); // a handler may drop another timer
    };
    a->start(200);
    b->start(300);
    c->start(500);
    ui.backend().advance(199);
    EXPECT_TRUE(fired.empty());
    ui.backend().advance(801);
    EXPECT_EQ(fired, (std::vector<std::string>{"a200", "b300", "a400", "c500", "a600", "a800", "a1000"}));
    EXPECT_EQ(ui.backend().now(), 1000);
    EXPECT_FALSE(c->active());
}

TEST(HeadlessModal, WaitCursorNests) {
    TestUi ui;
    {
        WaitCursor outer;
        {
            WaitCursor inner;
            EXPECT_EQ(ui.backend().waitCursorDepth(), 2);
        }
        EXPECT_EQ(ui.backend().waitCursorDepth(), 1);
    }
    EXPECT_EQ(ui.backend().waitCursorDepth(), 0);
    EXPECT_EQ(ui.backend().waitCursorShows(), 2);
    backend().setWaitCursor(false);
    EXPECT_EQ(ui.backend().takeFailures(),
              std::vector<std::string>{"wait cursor switched off more often than on"});
}

TEST(HeadlessModal, ClientAreaLeavesBorderAndCaption) {
    TestUi ui;
    auto w = sample();
    EXPECT_EQ(w->clientWidth(), 794);
    EXPECT_EQ(w->clientHeight(), 567);
}
