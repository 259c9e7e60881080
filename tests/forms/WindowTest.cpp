// Windows on every backend: declared controls, handles, top-level enumeration, size events,
// destruction, window procedures and combo box messages by handle.
#include "Backends.h"

#include <algorithm>
#include <set>

using namespace forms;

namespace {

class WindowContract : public BackendTest {};
INSTANTIATE_FOR_EVERY_BACKEND(WindowContract);

bool implementsKind(Control& c, Kind k) {
    switch (k) {
    case Kind::Label:
    case Kind::TransparentLabel:
        return dynamic_cast<Label*>(&c);
    case Kind::Edit:
        return dynamic_cast<Edit*>(&c);
    case Kind::Button:
    case Kind::GraphicButton:
        return dynamic_cast<Button*>(&c);
    case Kind::ImageButton:
        return dynamic_cast<ImageButton*>(&c);
    case Kind::CheckBox:
        return dynamic_cast<CheckBox*>(&c) && !dynamic_cast<RadioButton*>(&c);
    case Kind::RadioButton:
        return dynamic_cast<RadioButton*>(&c);
    case Kind::GroupBox:
        return dynamic_cast<GroupBox*>(&c);
    case Kind::ComboBox:
        return dynamic_cast<ComboBox*>(&c);
    case Kind::DatePicker:
        return dynamic_cast<DatePicker*>(&c);
    case Kind::ListView:
        return dynamic_cast<ListView*>(&c);
    case Kind::TreeView:
        return dynamic_cast<TreeView*>(&c);
    case Kind::CheckListBox:
        return dynamic_cast<CheckListBox*>(&c);
    case Kind::TabControl:
        return dynamic_cast<TabControl*>(&c);
    case Kind::ColorPicker:
        return dynamic_cast<ColorPicker*>(&c);
    case Kind::StatusBar:
        return dynamic_cast<StatusBar*>(&c);
    case Kind::ToolBar:
        return dynamic_cast<ToolBar*>(&c);
    case Kind::Splitter:
        return dynamic_cast<Splitter*>(&c);
    case Kind::PictureBox:
        return dynamic_cast<PictureBox*>(&c);
    case Kind::Frame:
        return dynamic_cast<Frame*>(&c);
    }
    return false;
}

// Kinds whose text() is their design text.
bool showsDesignText(Kind k) {
    return k == Kind::Label || k == Kind::TransparentLabel || k == Kind::Edit || k == Kind::Button ||
           k == Kind::ImageButton || k == Kind::CheckBox || k == Kind::RadioButton || k == Kind::GroupBox;
}

std::vector<Control*> everyControl(Window& w, const FormSpec& form) {
    std::vector<Control*> all{&w};
    for (const auto& spec : form.controls)
        all.push_back(&w.control(spec.name));
    return all;
}

bool listed(Handle h, const std::string& caption) {
    auto top = backend().topLevelWindows();
    return std::any_of(top.begin(), top.end(),
                       [&](const TopLevel& t) { return t.handle == h && t.caption == caption; });
}

} // namespace

TEST_P(WindowContract, CreatesEveryDeclaredControlAsDesigned) {
    auto w = makeSample();
    EXPECT_EQ(w->formName(), "样例");
    EXPECT_EQ(w->text(), "样例窗口");
    EXPECT_EQ(w->rect(), (Rect{50, 50, 800, 600}));
    EXPECT_GT(w->clientWidth(), 0);
    EXPECT_LE(w->clientWidth(), w->outerWidth());
    for (const auto& spec : sample().controls) {
        SCOPED_TRACE(spec.name);
        Control& c = w->control(spec.name);
        EXPECT_EQ(c.name(), spec.name);
        EXPECT_EQ(c.kind(), spec.kind);
        EXPECT_TRUE(implementsKind(c, spec.kind));
        EXPECT_EQ(&c.window(), w.get());
        EXPECT_EQ(c.rect(), spec.rect);
        EXPECT_EQ(c.visible(), !(spec.options & Hidden));
        EXPECT_EQ(c.enabled(), !(spec.options & Disabled));
        if (showsDesignText(spec.kind)) {
            EXPECT_EQ(c.text(), spec.text);
        }
        if (auto* edit = dynamic_cast<Edit*>(&c)) {
            EXPECT_EQ(edit->readOnly(), bool(spec.options & ReadOnly));
            EXPECT_EQ(edit->maxLength(), spec.maxLength);
        }
    }
    EXPECT_EQ(w->find("没有这个"), nullptr);
    EXPECT_THROW(w->control("没有这个"), std::out_of_range);
    EXPECT_THROW(w->get<Edit>("按钮1"), std::bad_cast);
}

TEST_P(WindowContract, RefusesAFormDeclaredWrongly) {
    struct Case {
        const char* what;
        std::vector<ControlSpec> controls;
    };
    const Case cases[] = {
        {"a name twice", {{.name = "标签1"}, {.name = "标签1"}}},
        {"an unknown parent", {{.name = "标签1", .parent = "分组框1"}}},
        {"a parent declared after its child",
         {{.name = "标签1", .parent = "分组框1"}, {.name = "分组框1", .kind = Kind::GroupBox}}},
        {"a parent that is no container",
         {{.name = "按钮1", .kind = Kind::Button}, {.name = "标签1", .parent = "按钮1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(backend().createWindow({.name = "错", .controls = c.controls}), std::invalid_argument);
    }
}

TEST_P(WindowContract, HandlesNameLiveControlsOnly) {
    auto w = makeSample();
    auto other = makeSample();
    std::set<Handle> handles;
    for (auto* win : {w.get(), other.get()})
        for (Control* c : everyControl(*win, sample())) {
            EXPECT_NE(c->handle(), 0);
            handles.insert(c->handle());
            EXPECT_EQ(backend().findByHandle(c->handle()), c);
        }
    EXPECT_EQ(handles.size(), 2 * everyControl(*w, sample()).size());

    // What a stand-in library does: fill the module's list through its handle.
    auto* list = dynamic_cast<ListView*>(backend().findByHandle(w->control("超级列表框_列表").handle()));
    ASSERT_NE(list, nullptr);
    list->addColumn("标题", 100);
    list->addRow({"第一行"});
    EXPECT_EQ(w->get<ListView>("超级列表框_列表").cell(0, 0), "第一行");

    std::vector<Handle> gone;
    for (Control* c : everyControl(*w, sample()))
        gone.push_back(c->handle());
    w->destroy();
    for (Handle h : gone)
        EXPECT_EQ(backend().findByHandle(h), nullptr);
    EXPECT_EQ(backend().findByHandle(other->handle()), other.get());
    EXPECT_EQ(backend().findByHandle(0), nullptr);
}

TEST_P(WindowContract, TopLevelWindowsAreTheShownLiveOnesWithTheirCaptions) {
    auto w = makeSample();
    EXPECT_FALSE(listed(w->handle(), "样例窗口"));
    w->show();
    EXPECT_TRUE(w->visible());
    EXPECT_TRUE(listed(w->handle(), "样例窗口"));
    w->setText("打印预览");
    EXPECT_TRUE(listed(w->handle(), "打印预览"));
    w->setVisible(false);
    EXPECT_FALSE(listed(w->handle(), "打印预览"));
    w->setVisible(true);
    auto later = makeSample();
    later->show();
    const auto top = backend().topLevelWindows();
    ASSERT_GE(top.size(), 2u);
    EXPECT_EQ(top.front().handle, later->handle()) << "front to back: the window opened last first";
    w->destroy();
    EXPECT_FALSE(listed(w->handle(), "打印预览"));
}

TEST_P(WindowContract, ResizedFiresOnFirstShowAndOnEverySizeChange) {
    auto w = makeSample();
    int resized = 0;
    w->onResized = [&] { ++resized; };
    w->show();
    EXPECT_EQ(resized, 1);
    w->resize(640, 480);
    EXPECT_EQ(resized, 2);
    EXPECT_EQ(w->outerWidth(), 640);
    w->resize(640, 480);
    w->setRect({10, 10, 640, 480}); // moved only
    EXPECT_EQ(resized, 2);
    w->show();
    EXPECT_EQ(resized, 2);
}

TEST_P(WindowContract, AWindowLargerThanTheScreenIsFittedWithOneResize) {
    FormSpec large = sample();
    large.rect = {0, 0, 5000, 4000};
    auto w = backend().createWindow(large);
    int resized = 0;
    w->onResized = [&] { ++resized; };
    w->show();
    EXPECT_EQ(resized, 1);
    EXPECT_LT(w->outerWidth(), 5000);
    EXPECT_GE(w->rect().left, 0);
}

TEST_P(WindowContract, DestroyTellsTheWindowOnceWhileItStillExists) {
    auto w = makeSample();
    w->show();
    int destroying = 0;
    bool handleLiveMeanwhile = false;
    w->onDestroying = [&] {
        ++destroying;
        handleLiveMeanwhile = backend().findByHandle(w->handle()) == w.get();
    };
    w->destroy();
    w->destroy();
    EXPECT_TRUE(w->destroyed());
    EXPECT_FALSE(w->visible());
    EXPECT_EQ(destroying, 1);
    EXPECT_TRUE(handleLiveMeanwhile);
}

namespace {
// What the procedures below saw; reset by each test.
struct ProcLog {
    int closes = 0;
    std::uint32_t lastMessage = 0;
    WindowProc previous = nullptr;
} procLog;

std::intptr_t SUITE_CALL refuseClose(Handle h, std::uint32_t message, std::uintptr_t wParam,
                                     std::intptr_t lParam) {
    procLog.lastMessage = message;
    if (message == WM_CLOSE) {
        ++procLog.closes;
        return 0;
    }
    return callWindowProc(procLog.previous, h, message, wParam, lParam);
}

std::intptr_t SUITE_CALL answer42(Handle, std::uint32_t, std::uintptr_t, std::intptr_t) {
    return 42;
}
} // namespace

TEST_P(WindowContract, WindowProceduresAreReplacedAndChainedByHandle) {
    procLog = {};
    auto w = makeSample();
    w->show();
    const Handle h = w->handle();

    procLog.previous = setWindowProc(h, refuseClose);
    EXPECT_EQ(procLog.previous, defaultWindowProc);
    EXPECT_EQ(w->procedure(), refuseClose);
    w->requestClose();
    EXPECT_EQ(procLog.closes, 1);
    EXPECT_FALSE(w->destroyed());
    EXPECT_EQ(callWindowProc(refuseClose, h, 0x1234, 0, 0), 0); // passed on to the default procedure
    EXPECT_EQ(procLog.lastMessage, 0x1234u);

    EXPECT_EQ(setWindowProc(h, answer42), refuseClose);
    EXPECT_EQ(callWindowProc(w->procedure(), h, 0x1234, 0, 0), 42);
    EXPECT_EQ(setWindowProc(h, defaultWindowProc), answer42);
    EXPECT_EQ(w->procedure(), nullptr);

    w->requestClose();
    EXPECT_TRUE(w->destroyed());
    EXPECT_EQ(setWindowProc(h, refuseClose), nullptr); // a stale handle names nothing
    EXPECT_EQ(setWindowProc(0, refuseClose), nullptr);
    w->requestClose(); // a destroyed window's procedure is not called
    EXPECT_EQ(procLog.closes, 1);
}

TEST_P(WindowContract, DefaultProcedureClosesOnlyOnTheCloseRequest) {
    auto w = makeSample();
    EXPECT_EQ(defaultWindowProc(w->handle(), 0x1234, 0, 0), 0);
    EXPECT_FALSE(w->destroyed());
    EXPECT_EQ(callWindowProc(nullptr, w->handle(), WM_CLOSE, 0, 0), 0);
    EXPECT_TRUE(w->destroyed());
    EXPECT_EQ(defaultWindowProc(w->handle(), WM_CLOSE, 0, 0), 0); // stale: nothing happens
}

TEST_P(WindowContract, ComboBoxMessagesByHandle) {
    auto w = makeSample();
    auto& combo = w->get<ComboBox>("组合框_跳到");
    combo.addItem("旧");
    const Handle h = combo.handle();
    auto text = [](const char* t) { return reinterpret_cast<std::intptr_t>(t); };
    struct Step {
        std::uint32_t message;
        std::intptr_t wParam;
        const char* lParam;
        std::intptr_t result;
    };
    const Step steps[] = {
        {CB_RESETCONTENT, 0, nullptr, 0},
        {CB_ADDSTRING, 0, "1", 0},
        {CB_ADDSTRING, 0, "2", 1},
        {CB_ADDSTRING, 0, "1", 2},
        {CB_FINDSTRINGEXACT, -1, "1", 0},
        {CB_FINDSTRINGEXACT, 0, "1", 2},
        {CB_FINDSTRINGEXACT, -1, "3", CB_ERR},
        {CB_ADDSTRING, 0, nullptr, CB_ERR},
        {CB_SETCURSEL, 1, nullptr, 1},
        {CB_GETCURSEL, 0, nullptr, 1},
        {CB_SETCURSEL, 3, nullptr, CB_ERR},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message()
                     << "message 0x" << std::hex << s.message << " " << (s.lParam ? s.lParam : ""));
        EXPECT_EQ(sendMessage(h, s.message, std::uintptr_t(s.wParam), text(s.lParam)), s.result);
    }
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(1), "2");
    EXPECT_EQ(sendMessage(w->control("按钮1").handle(), CB_GETCURSEL, 0, 0), CB_ERR);
    w->destroy();
    EXPECT_EQ(sendMessage(h, CB_ADDSTRING, 0, text("4")), CB_ERR);
}
