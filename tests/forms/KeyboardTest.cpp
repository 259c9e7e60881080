// The keyboard model on the headless backend: tab order by place, Enter, Esc and its question,
// shortcuts, initial focus, and the names a screen reader gives.
#include "forms/Keyboard.h"

#include "headless/TestUi.h"

using namespace forms;
using namespace headless;

namespace {

// Declared out of visual order on purpose: the order of the table must not matter.
FormSpec letterLikeForm() {
    return {
        .name = "信件",
        .caption = "信件",
        .rect = {0, 0, 360, 260},
        .controls =
            {
                {.name = "发送", .kind = Kind::ImageButton, .rect = {96, 182, 80, 20}, .text = "发  送"},
                {.name = "内容", .kind = Kind::Edit, .rect = {72, 107, 275, 70}, .options = MultiLine},
                {.name = "标签_内容", .kind = Kind::Label, .rect = {8, 107, 60, 20}, .text = "内　　容："},
                {.name = "标题", .kind = Kind::Edit, .rect = {72, 81, 275, 20}},
                {.name = "标签_标题", .kind = Kind::Label, .rect = {8, 83, 60, 20}, .text = "标    题："},
                {.name = "时间", .kind = Kind::Edit, .rect = {72, 8, 128, 20}, .options = ReadOnly},
                {.name = "保存",
                 .kind = Kind::ImageButton,
                 .rect = {181, 182, 80, 20},
                 .text = "保  存",
                 .shortcut = "Ctrl+S"},
                {.name = "退出", .kind = Kind::ImageButton, .rect = {266, 182, 80, 20}, .text = "退  出"},
                {.name = "列表", .kind = Kind::ListView, .rect = {8, 210, 200, 40}, .accessibleName = "附件"},
                {.name = "隐藏", .kind = Kind::Button, .rect = {266, 8, 80, 20}, .options = Hidden},
            },
        .defaultButtons = {"发送", "保存"},
        .cancelButton = "退出",
        .askBeforeDiscarding = true,
    };
}

struct Counts {
    int sent = 0, saved = 0, quit = 0, opened = 0;
};

// Shown, as the user meets it.
std::unique_ptr<Window> openLetter(TestUi& ui, Counts& n) {
    ui.script.onWindow("信件");
    auto w = backend().createWindow(letterLikeForm());
    w->get<Button>("发送").onClick = [&n] { ++n.sent; };
    w->get<Button>("保存").onClick = [&n] { ++n.saved; };
    w->get<Button>("退出").onClick = [&n, raw = w.get()] {
        ++n.quit;
        raw->destroy();
    };
    auto& list = w->get<ListView>("列表");
    list.addColumn("名称", 100);
    list.addRow({"一"});
    list.onDoubleClick = [&n] { ++n.opened; };
    w->show();
    return w;
}

std::vector<std::string> names(const std::vector<Control*>& controls) {
    std::vector<std::string> out;
    for (const Control* c : controls)
        out.push_back(c->name());
    return out;
}

} // namespace

TEST(Keyboard, TabVisitsTheControlsInVisualOrderAndTheFocusStartsInTheFirstField) {
    TestUi ui;
    Counts n;
    auto w = openLetter(ui, n);
    EXPECT_EQ(names(keyboard::readingOrder(*w)),
              (std::vector<std::string>{"时间", "隐藏", "标签_标题", "标题", "标签_内容", "内容", "发送",
                                        "保存", "退出", "列表"}));
    EXPECT_EQ(focused(*w), &w->control("标题")) << "the read-only time box is no place to start";
    const std::vector<std::string> forward{"内容", "发送", "保存", "退出", "列表", "时间", "标题"};
    for (const std::string& next : forward) {
        pressKey(*w, "Tab");
        EXPECT_EQ(focused(*w)->name(), next);
    }
    pressKey(*w, "Shift+Tab");
    EXPECT_EQ(focused(*w)->name(), "时间");
    w->control("发送").setVisible(false);
    w->control("保存").setEnabled(false);
    w->control("内容").setFocus();
    pressKey(*w, "Tab");
    EXPECT_EQ(focused(*w)->name(), "退出") << "hidden and disabled buttons are skipped";
}

TEST(Keyboard, EnterPressesTheDefaultButtonOpensAFocusedRowAndLeavesNewLinesToTheContent) {
    TestUi ui;
    Counts n;
    auto w = openLetter(ui, n);
    pressKey(*w, "Enter"); // in 标题
    EXPECT_EQ(n.sent, 1);
    w->control("内容").setFocus();
    pressKey(*w, "Enter");
    EXPECT_EQ(n.sent, 1) << "Enter in the content is a new line";
    pressKey(*w, "Ctrl+Enter");
    EXPECT_EQ(n.sent, 2);
    w->control("保存").setFocus();
    pressKey(*w, "Enter");
    EXPECT_EQ(n.saved, 1) << "a focused button takes Enter itself";
    w->control("列表").setFocus();
    pressKey(*w, "Down");
    pressKey(*w, "Enter");
    EXPECT_EQ(n.opened, 1);
    w->get<ListView>("列表").onDoubleClick = nullptr;
    pressKey(*w, "Enter");
    EXPECT_EQ(n.sent, 3) << "rows that open on no double click leave Enter to the default button";
    // Where 发送 is hidden, as for a letter shown read-only, 保存 (新建, 回复) is the primary action.
    w->control("发送").setVisible(false);
    w->control("标题").setFocus();
    pressKey(*w, "Enter");
    EXPECT_EQ(n.saved, 2);
    pressKey(*w, "Ctrl+S");
    EXPECT_EQ(n.saved, 3);
    w->control("保存").setEnabled(false);
    pressKey(*w, "Ctrl+S");
    pressKey(*w, "Enter");
    EXPECT_EQ(n.saved, 3) << "a disabled button answers to no key";
}

TEST(Keyboard, EscCancelsAtOnceButAsksFirstWhenTypedTextWouldBeLost) {
    TestUi ui;
    Counts n;
    auto w = openLetter(ui, n);
    w->control("标题").setText("程序写入的文字不算输入");
    pressKey(*w, "Esc");
    EXPECT_EQ(n.quit, 1);
    EXPECT_TRUE(ui.script.messageBoxes().empty());

    auto typed = openLetter(ui, n);
    type(*typed, "内容", "写了一半的信");
    ui.script.answerNext(IDNO, keyboard::discardQuestion);
    pressKey(*typed, "Esc");
    EXPECT_FALSE(typed->destroyed());
    EXPECT_EQ(typed->control("内容").text(), "写了一半的信");
    ui.script.answerNext(IDYES, keyboard::discardQuestion);
    pressKey(*typed, "Esc");
    EXPECT_TRUE(typed->destroyed());
    EXPECT_EQ(n.quit, 2);
}

TEST(Keyboard, EscWithoutACancelButtonRequestsTheCloseAndToolButtonsHaveTheirKeys) {
    TestUi ui;
    FormSpec spec{.name = "中心",
                  .caption = "中心",
                  .rect = {0, 0, 400, 300},
                  .controls = {{.name = "工具条", .kind = Kind::ToolBar, .rect = {0, 0, 390, 40}},
                               {.name = "查询", .kind = Kind::Edit, .rect = {8, 50, 200, 20}}}};
    auto w = backend().createWindow(spec);
    auto& bar = w->get<ToolBar>("工具条");
    bar.addButton({.text = "刷新列表", .shortcut = "F5"});
    bar.addButton({.text = "打印", .shortcut = "Ctrl+P"});
    std::vector<int> pressed;
    bar.onButtonClick = [&](int i) { pressed.push_back(i); };
    ui.script.onWindow("中心");
    w->show();
    pressKey(*w, "F5");
    pressKey(*w, "Ctrl+P");
    bar.setButtonVisible(1, false);
    pressKey(*w, "Ctrl+P");
    EXPECT_EQ(pressed, (std::vector<int>{0, 1}));
    EXPECT_EQ(names(keyboard::tabStops(*w)), (std::vector<std::string>{"工具条", "查询"}))
        << "the toolbar is reachable";
    pressKey(*w, "Esc");
    EXPECT_TRUE(w->destroyed());
}

TEST(Keyboard, RadioButtonsOfOneGroupAreOneStop) {
    TestUi ui;
    FormSpec spec{
        .name = "线条",
        .caption = "线条",
        .rect = {0, 0, 300, 200},
        .controls = {{.name = "组", .kind = Kind::GroupBox, .rect = {8, 8, 200, 80}, .text = "线条类别:"},
                     {.name = "线型1", .kind = Kind::RadioButton, .parent = "组", .rect = {10, 18, 50, 20}},
                     {.name = "线型2", .kind = Kind::RadioButton, .parent = "组", .rect = {64, 18, 50, 20}},
                     {.name = "确定", .kind = Kind::Button, .rect = {8, 100, 60, 20}, .text = "确定"}}};
    auto w = backend().createWindow(spec);
    ui.script.onWindow("线条");
    w->show();
    EXPECT_EQ(names(keyboard::tabStops(*w)), (std::vector<std::string>{"线型1", "确定"}));
    w->get<RadioButton>("线型2").setChecked(true);
    EXPECT_EQ(names(keyboard::tabStops(*w)), (std::vector<std::string>{"线型2", "确定"}));
}

TEST(Keyboard, ChordsReadAndWriteAsShortcutsAreWritten) {
    struct Case {
        const char* text;
        std::optional<keyboard::Chord> chord;
        const char* written;
    };
    const Case cases[] = {
        {"F5", keyboard::Chord{"F5"}, "F5"},
        {"Ctrl+p", keyboard::Chord{"P", true}, "Ctrl+P"},
        {"Shift+Tab", keyboard::Chord{"Tab", false, true}, "Shift+Tab"},
        {"Return", keyboard::Chord{"Enter"}, "Enter"},
        {"Ctrl+PageDown", keyboard::Chord{"PgDown", true}, "Ctrl+PgDown"},
        {"F13", std::nullopt, ""},
        {"Hyper+A", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyboard::parse(c.text), c.chord) << c.text;
        if (c.chord) {
            EXPECT_EQ(keyboard::text(*c.chord), c.written);
        }
    }
    EXPECT_EQ(keyboard::tooltip("发  送", "Enter"), "发送 (Enter)");
    EXPECT_EQ(keyboard::tooltip("退出系统", ""), "退出系统");
}

TEST(Keyboard, ControlsAreNamedByTheirLabelsCaptionsAndGroups) {
    const FormSpec form = letterLikeForm();
    auto name = [&](std::string_view control) {
        for (const ControlSpec& c : form.controls)
            if (c.name == control) return keyboard::accessibleName(form, c);
        return std::string("?");
    };
    EXPECT_EQ(name("标题"), "标题");
    EXPECT_EQ(name("内容"), "内容");
    EXPECT_EQ(name("发送"), "发送");
    EXPECT_EQ(name("列表"), "附件");
    EXPECT_EQ(name("时间"), "") << "no label names it";
}
