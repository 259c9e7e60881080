// The Qt backend as a person meets it, on the offscreen platform: a picture of a window with every
// kind of control, the modal loop and the close box, and events raised by real widget input.
#include "Backends.h"
#include "TaskCentreContent.h"
#include "support/Screenshots.h"

#include "forms/Keyboard.h"
#include "forms/PictureGroup.h"

#include <QAccessible>
#include <QMessageBox>
#include <QPlainTextEdit>

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <filesystem>

using namespace forms;

namespace {

std::string png(QColor color, QSize size = {16, 16}) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QPainter(&image).fillRect(image.rect().adjusted(3, 3, -3, -3), color.darker(140));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

std::filesystem::path screenshotDir() {
    return testing_support::screenshotDirectory();
}

FormSpec everyKindForm() {
    using K = Kind;
    return {
        .name = "全部控件",
        .caption = "全部控件 - 下发任务",
        .rect = {40, 40, 640, 480},
        .controls =
            {
                {.name = "工具条", .kind = K::ToolBar, .rect = {0, 0, 520, 40}, .fontFamily = "宋体"},
                {.name = "图片框1", .kind = K::PictureBox, .rect = {530, 2, 96, 36}},
                {.name = "分组框1", .kind = K::GroupBox, .rect = {5, 44, 624, 46}, .text = "搜索"},
                {.name = "透明标签1",
                 .kind = K::TransparentLabel,
                 .parent = "分组框1",
                 .rect = {8, 18, 60, 16},
                 .text = "查询条件："},
                {.name = "编辑框_查询",
                 .kind = K::Edit,
                 .parent = "分组框1",
                 .rect = {70, 16, 250, 20},
                 .text = "任务",
                 .maxLength = 6},
                {.name = "选择框1",
                 .kind = K::CheckBox,
                 .parent = "分组框1",
                 .rect = {330, 16, 76, 20},
                 .text = "模糊查询"},
                {.name = "超级按钮_查询",
                 .kind = K::ImageButton,
                 .parent = "分组框1",
                 .rect = {410, 16, 80, 20},
                 .text = "查询"},
                {.name = "超级按钮_筛选",
                 .kind = K::ImageButton,
                 .parent = "分组框1",
                 .rect = {500, 16, 80, 20},
                 .text = "筛选"},
                {.name = "标签1", .kind = K::Label, .rect = {8, 96, 176, 20}, .text = "任务管理："},
                {.name = "标签2", .kind = K::Label, .rect = {190, 96, 200, 20}, .text = "状态列表："},
                {.name = "树型框1", .kind = K::TreeView, .rect = {8, 116, 176, 200}},
                {.name = "分隔条_纵向",
                 .kind = K::Splitter,
                 .rect = {184, 116, 5, 200},
                 .options = forms::Vertical},
                {.name = "超级列表框_总列表",
                 .kind = K::ListView,
                 .rect = {190, 116, 436, 150},
                 .options = forms::CheckBoxes,
                 .fontFamily = "宋体"},
                {.name = "外形框_外形", .kind = K::Frame, .rect = {190, 272, 436, 26}},
                {.name = "图形按钮_首页",
                 .kind = K::GraphicButton,
                 .parent = "外形框_外形",
                 .rect = {4, 3, 40, 20},
                 .text = "首页"},
                {.name = "标签3",
                 .kind = K::Label,
                 .parent = "外形框_外形",
                 .rect = {50, 3, 36, 20},
                 .text = "跳到："},
                {.name = "组合框_跳到",
                 .kind = K::ComboBox,
                 .parent = "外形框_外形",
                 .rect = {88, 3, 56, 20},
                 .options = forms::DropDownList},
                {.name = "日期框_开始",
                 .kind = K::DatePicker,
                 .parent = "外形框_外形",
                 .rect = {150, 3, 110, 20}},
                {.name = "颜色框1",
                 .kind = K::ColorPicker,
                 .parent = "外形框_外形",
                 .rect = {266, 3, 40, 20}},
                {.name = "选择夹1",
                 .kind = K::TabControl,
                 .rect = {8, 320, 400, 100},
                 .text = "基本设置\n行列设置"},
                {.name = "编辑框_备注",
                 .kind = K::Edit,
                 .parent = "选择夹1",
                 .rect = {6, 6, 150, 60},
                 .text = "第一行\n第二行",
                 .options = forms::MultiLine | forms::VerticalScroll,
                 .page = 0},
                {.name = "线型1",
                 .kind = K::RadioButton,
                 .parent = "选择夹1",
                 .rect = {164, 8, 90, 20},
                 .text = "全部网格",
                 .page = 0},
                {.name = "线型2",
                 .kind = K::RadioButton,
                 .parent = "选择夹1",
                 .rect = {164, 36, 90, 20},
                 .text = "外框",
                 .page = 0},
                {.name = "显示列表框",
                 .kind = K::CheckListBox,
                 .parent = "选择夹1",
                 .rect = {260, 4, 130, 62},
                 .page = 0},
                {.name = "按钮_第二页",
                 .kind = K::Button,
                 .parent = "选择夹1",
                 .rect = {8, 8, 80, 24},
                 .text = "第二页",
                 .page = 1},
                {.name = "按钮1", .kind = K::Button, .rect = {420, 330, 80, 24}, .text = "确定"},
                {.name = "按钮_禁用",
                 .kind = K::Button,
                 .rect = {510, 330, 80, 24},
                 .text = "取消",
                 .options = forms::Disabled},
                {.name = "状态条1",
                 .kind = K::StatusBar,
                 .rect = {0, 427, 634, 20},
                 .text = "操作员：   张三\n\n当前时间：  2024-05-01"},
            },
    };
}

const Color background = rgb(225, 238, 250), headingBack = rgb(190, 215, 245),
            filterNormal = rgb(120, 200, 120);

void fill(Window& w) {
    w.setBackColor(background);
    auto& bar = w.get<ToolBar>("工具条");
    bar.setPictureGroup(
        makePictureGroup({png(Qt::red), png(Qt::darkGreen), png(Qt::blue), png(Qt::darkYellow)}));
    bar.setListStyle(true);
    for (const ToolButton& b : std::vector<ToolButton>{{.text = "下发任务", .picture = 0},
                                                       {.text = "刷新列表", .picture = 1},
                                                       {.text = "查看", .picture = 2},
                                                       {.separator = true},
                                                       {.text = "打印", .picture = 2},
                                                       {.text = "退出", .picture = 3, .tooltip = "退出系统"}})
        bar.addButton(b);
    bar.setButtonVisible(4, false);
    w.get<PictureBox>("图片框1").setPicture(png(QColor(70, 130, 180), {96, 36}));

    w.get<GroupBox>("分组框1").setCaptionColor(rgb(0, 0, 200));
    w.get<CheckBox>("选择框1").setChecked(true);
    w.get<ImageButton>("超级按钮_查询")
        .setPictures(png(QColor(250, 200, 120), {80, 20}), png(QColor(250, 220, 160), {80, 20}),
                     png(QColor(220, 170, 90), {80, 20}));
    w.get<ImageButton>("超级按钮_筛选").setStateColors(filterNormal, rgb(160, 230, 160), rgb(90, 170, 90));
    for (const char* heading : {"标签1", "标签2"})
        w.control(heading).setBackColor(headingBack);

    auto& tree = w.get<TreeView>("树型框1");
    tree.setPictureGroup(makePictureGroup({png(Qt::darkYellow), png(Qt::darkCyan)}));
    sample_content::fillTaskTree(tree);
    sample_content::fillTaskList(w.get<ListView>("超级列表框_总列表"));

    auto& combo = w.get<ComboBox>("组合框_跳到");
    for (const char* page : {"1", "2", "3"})
        combo.addItem(page);
    combo.setCurrentIndex(0);
    w.get<DatePicker>("日期框_开始").setDate({2024, 5, 1});
    w.get<ColorPicker>("颜色框1").setColor(rgb(220, 40, 40));

    w.get<RadioButton>("线型1").setPicture(png(Qt::black));
    w.get<RadioButton>("线型2").setPicture(png(Qt::gray));
    w.get<RadioButton>("线型1").setChecked(true);
    auto& columns = w.get<CheckListBox>("显示列表框");
    for (const char* title : {"标题", "发送人", "日期"})
        columns.setChecked(columns.addItem(title), true);
    w.get<StatusBar>("状态条1").setPartWidths({211, 211, 211});
}

// Acts as the host's screenshot mode does: the modal window is pictured, then closed.
class Photographer : public Observer {
  public:
    explicit Photographer(std::string file) : file_(std::move(file)) {}
    void windowShown(Window& w, bool modal) override {
        shownModal = modal;
        backend().processEvents();
        clientSize = {w.clientWidth(), w.clientHeight()};
        saved = backend().grab(w, file_);
        w.destroy();
    }
    std::optional<int> messageBox(const MessageBoxInfo&) override { return IDOK; }
    std::optional<std::string> dialog(std::string_view, std::string_view) override { return std::string(); }

    bool shownModal = false, saved = false;
    QSize clientSize;

  private:
    std::string file_;
};

class QtWidgets : public testing::Test {
  protected:
    void SetUp() override { installBackend(nativeBackendFactory().make()); }
    void TearDown() override { removeBackend(); }

    // The top-level widget of a window, found as a desktop would see it.
    static QWidget* topLevel(const Window& w) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowTitle() == QString::fromStdString(w.text()) && top->isVisible()) return top;
        return nullptr;
    }
};

QColor pixelAt(const QImage& image, const Control& c, QPoint offset) {
    return image.pixelColor(QPoint(c.rect().left, c.rect().top) + offset);
}

} // namespace

TEST_F(QtWidgets, PicturesAWindowWithEveryKindOfControlAsDesigned) {
    std::filesystem::create_directories(screenshotDir());
    const std::string file = (screenshotDir() / "forms_all_controls.png").string();
    std::filesystem::remove(file);
    auto w = backend().createWindow(everyKindForm());
    fill(*w);
    Photographer camera(file);
    backend().setObserver(&camera);
    w->showModal();
    backend().setObserver(nullptr);

    EXPECT_TRUE(camera.shownModal);
    ASSERT_TRUE(camera.saved);
    EXPECT_TRUE(w->destroyed());
    const QImage image(QString::fromStdString(file));
    EXPECT_EQ(image.size(), camera.clientSize);
    EXPECT_EQ(image.size(), QSize(634, 447)); // 640 × 480 less the frame
    // Colours where the design puts the controls: the window, a heading's background to the right
    // of its text, and the inside of a coloured image button.
    auto client = backend().createWindow(everyKindForm());
    EXPECT_EQ(image.pixelColor(630, 430 - 20), QColor(225, 238, 250));
    EXPECT_EQ(pixelAt(image, client->control("标签1"), {170, 10}), QColor(190, 215, 245));
    EXPECT_EQ(image.pixelColor(5 + 500 + 3, 44 + 16 + 3), QColor(120, 200, 120));
}

namespace {
// What the close box's procedure below saw.
int closeRequests = 0;
bool closingAllowed = false;

std::intptr_t SUITE_CALL closeWhenAllowed(Handle h, std::uint32_t message, std::uintptr_t wParam,
                                          std::intptr_t lParam) {
    if (message == WM_CLOSE && (++closeRequests, !closingAllowed)) return 0;
    return defaultWindowProc(h, message, wParam, lParam);
}
} // namespace

TEST_F(QtWidgets, ModalLoopRunsUntilTheCloseBoxIsAllowedToDestroyTheWindow) {
    closeRequests = 0;
    closingAllowed = false;
    auto w = backend().createWindow(everyKindForm());
    setWindowProc(w->handle(), closeWhenAllowed);
    int ticks = 0;
    bool listedMeanwhile = false;
    auto timer = backend().createTimer();
    timer->onTimeout = [&] {
        QWidget* top = topLevel(*w);
        ASSERT_NE(top, nullptr);
        if (++ticks == 1) {
            for (const TopLevel& t : backend().topLevelWindows())
                listedMeanwhile |= t.handle == w->handle() && t.caption == w->text();
        } else {
            closingAllowed = true;
            timer->stop();
        }
        top->close(); // the close box
    };
    timer->start(10);
    auto stuck = backend().createTimer();
    stuck->onTimeout = [&] {
        ADD_FAILURE() << "the modal loop did not end";
        w->destroy();
    };
    stuck->start(5000);
    w->showModal();

    EXPECT_TRUE(w->destroyed());
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(closeRequests, 2);
    EXPECT_TRUE(listedMeanwhile);
    EXPECT_EQ(topLevel(*w), nullptr);
}

namespace {
void sendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &e);
}

void click(QWidget* target, QPoint at) {
    sendMouse(target, QEvent::MouseButtonPress, at);
    sendMouse(target, QEvent::MouseButtonRelease, at);
}

void type(QWidget* target, const QString& text) {
    for (QChar c : text) {
        QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(target, &e);
    }
}

template <class T> T* child(QWidget* top, auto&& pick) {
    for (T* c : top->findChildren<T*>())
        if (pick(c)) return c;
    return nullptr;
}
} // namespace

TEST_F(QtWidgets, WidgetInputRaisesThePortableEvents) {
    auto w = backend().createWindow(everyKindForm());
    fill(*w);
    w->show();
    QWidget* top = topLevel(*w);
    ASSERT_NE(top, nullptr);
    std::vector<std::string> events;
    auto log = [&](std::string e) { return [&events, e] { events.push_back(e); }; };

    // Toolbar: the index counts the hidden button and the separator before 退出.
    auto& bar = w->get<ToolBar>("工具条");
    bar.onButtonClick = [&](int index) { events.push_back("toolbar " + std::to_string(index)); };
    auto* toolbar = child<QToolBar>(top, [](auto*) { return true; });
    ASSERT_NE(toolbar, nullptr);
    auto* exit = child<QToolButton>(toolbar, [](QToolButton* b) { return b->text() == "退出"; });
    ASSERT_NE(exit, nullptr);
    click(exit, exit->rect().center());

    auto& search = w->get<ImageButton>("超级按钮_查询");
    search.onClick = log("查询");
    auto* searchWidget = child<QAbstractButton>(top, [](QAbstractButton* b) { return b->text() == "查询"; });
    click(searchWidget, searchWidget->rect().center());

    // Typing stops at the edit box's limit of six characters: the key past it changes nothing.
    auto& edit = w->get<Edit>("编辑框_查询");
    edit.onChanged = log("typed");
    auto* line = child<QLineEdit>(top, [](QLineEdit* e) { return e->text() == "任务"; });
    ASSERT_NE(line, nullptr);
    line->end(false);
    type(line, "一二三四五");
    EXPECT_EQ(edit.text(), "任务一二三四");

    auto& combo = w->get<ComboBox>("组合框_跳到");
    combo.onUserSelected = log("combo");
    auto* comboWidget = child<QComboBox>(top, [](QComboBox* c) { return !c->isEditable(); });
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(comboWidget, &down);
    EXPECT_EQ(combo.currentIndex(), 1);

    // The list: a click selects, a right click selects the row under the mouse, a double click opens.
    auto& list = w->get<ListView>("超级列表框_总列表");
    list.onSelectionChanged = log("selected");
    list.onRightClick = log("right click");
    list.onDoubleClick = log("double click");
    auto* listWidget = child<QTreeWidget>(top, [](QTreeWidget* t) { return t->columnCount() == 3; });
    ASSERT_NE(listWidget, nullptr);
    auto rowCentre = [&](int row) {
        return listWidget->visualItemRect(listWidget->topLevelItem(row)).center();
    };
    click(listWidget->viewport(), rowCentre(2));
    EXPECT_EQ(list.currentRow(), 2);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, rowCentre(1),
                           listWidget->viewport()->mapToGlobal(rowCentre(1)));
    QCoreApplication::sendEvent(listWidget->viewport(), &menu);
    EXPECT_EQ(list.currentRow(), 1);
    click(listWidget->viewport(), rowCentre(1));
    sendMouse(listWidget->viewport(), QEvent::MouseButtonDblClick, rowCentre(1));
    sendMouse(listWidget->viewport(), QEvent::MouseButtonRelease, rowCentre(1));

    // The splitter says where it was dropped and stays where it was.
    auto& splitter = w->get<Splitter>("分隔条_纵向");
    splitter.onMoved = [&](int left) { events.push_back("splitter " + std::to_string(left)); };
    QWidget* handle =
        child<QWidget>(top, [&](QWidget* c) { return c->geometry() == QRect(184, 116, 5, 200); });
    ASSERT_NE(handle, nullptr);
    sendMouse(handle, QEvent::MouseButtonPress, {2, 50});
    sendMouse(handle, QEvent::MouseMove, {-48, 50});
    sendMouse(handle, QEvent::MouseButtonRelease, {-48, 50});
    EXPECT_EQ(splitter.rect().left, 184);

    const std::vector<std::string> expected = {"toolbar 5", "查询",        "typed",        "typed",
                                               "typed",     "typed",       "combo",        "selected",
                                               "selected",  "right click", "double click", "splitter 134"};
    EXPECT_EQ(events, expected);
    w->destroy();
}

// The program may still hold a destroyed window's controls once their widgets are gone.
TEST_F(QtWidgets, ControlsOfADestroyedWindowStaySafeToUse) {
    auto w = backend().createWindow(everyKindForm());
    fill(*w);
    w->show();
    w->destroy();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(topLevel(*w), nullptr);

    for (const ControlSpec& spec : everyKindForm().controls) {
        SCOPED_TRACE(spec.name);
        Control& c = w->control(spec.name);
        c.setText("文字");
        c.setRect({1, 2, 3, 4});
        c.setVisible(true);
        c.setBackColor(background);
        c.setFont({});
        c.redraw();
        EXPECT_EQ(c.text(), "");
        EXPECT_FALSE(c.visible());
    }
    auto& list = w->get<ListView>("超级列表框_总列表");
    EXPECT_EQ(list.addRow({"行"}), -1);
    EXPECT_EQ(list.rowCount(), 0);
    auto& tree = w->get<TreeView>("树型框1");
    tree.selectNode(0);
    EXPECT_EQ(tree.nodeCount(), 0);
    w->get<ToolBar>("工具条").setPictureGroup("");
    w->get<StatusBar>("状态条1").setPartText(0, "操作员：");
    w->resize(800, 600);
    EXPECT_EQ(w->clientWidth(), 0);
}

namespace {

FormSpec keyedForm() {
    return {.name = "信件",
            .caption = "信件 - 键盘",
            .rect = {60, 60, 380, 260},
            .controls =
                {{.name = "标签_标题", .kind = Kind::Label, .rect = {8, 10, 60, 20}, .text = "标    题："},
                 {.name = "标题", .kind = Kind::Edit, .rect = {72, 8, 275, 20}},
                 {.name = "标签_内容", .kind = Kind::Label, .rect = {8, 36, 60, 20}, .text = "内　　容："},
                 {.name = "内容", .kind = Kind::Edit, .rect = {72, 34, 275, 70}, .options = MultiLine},
                 {.name = "发送", .kind = Kind::ImageButton, .rect = {96, 182, 80, 20}, .text = "发  送"},
                 {.name = "退出", .kind = Kind::ImageButton, .rect = {266, 182, 80, 20}, .text = "退  出"}},
            .defaultButtons = {"发送"},
            .cancelButton = "退出",
            .askBeforeDiscarding = true};
}

// Answers every question as told and keeps the texts.
class Answering final : public Observer {
  public:
    void windowShown(Window&, bool) override {}
    std::optional<int> messageBox(const MessageBoxInfo& info) override {
        asked.push_back(info.text);
        return answer;
    }
    std::optional<std::string> dialog(std::string_view, std::string_view) override { return std::nullopt; }
    int answer = IDNO;
    std::vector<std::string> asked;
};

void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           const QString& text = {}) {
    QKeyEvent e(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &e);
}

QString accessibleName(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

} // namespace

TEST_F(QtWidgets, KeysFollowTheKeyboardModelAndControlsHaveTheirNames) {
    Answering answers;
    backend().setObserver(&answers);
    auto w = backend().createWindow(keyedForm());
    int sent = 0, quit = 0;
    w->get<Button>("发送").onClick = [&] { ++sent; };
    w->get<Button>("退出").onClick = [&] {
        ++quit;
        w->destroy();
    };
    w->show();
    QWidget* top = topLevel(*w);
    ASSERT_NE(top, nullptr);
    QApplication::processEvents();
    auto* title = child<QLineEdit>(top, [](auto*) { return true; });
    auto* content = child<QPlainTextEdit>(top, [](auto*) { return true; });
    auto* send = child<QAbstractButton>(top, [](QAbstractButton* b) { return b->text() == "发  送"; });
    ASSERT_TRUE(title && content && send);
    EXPECT_EQ(accessibleName(title), "标题");
    EXPECT_EQ(accessibleName(content), "内容");
    EXPECT_EQ(accessibleName(send), "发送");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(top)->role(), QAccessible::Window);
    EXPECT_EQ(send->toolTip(), "发送 (Enter)");
    EXPECT_EQ(w->focusedControl(), &w->control("标题")) << "the focus starts in the first field";

    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, title) << "the window has the keyboard";
    press(title, Qt::Key_Return);
    EXPECT_EQ(sent, 1);
    press(title, Qt::Key_Tab);
    EXPECT_EQ(w->focusedControl(), &w->control("内容"));
    press(content, Qt::Key_X, Qt::NoModifier, "x");
    press(content, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(sent, 1) << "Enter in the content is a new line";
    press(content, Qt::Key_Tab);
    EXPECT_EQ(w->focusedControl(), &w->control("发送")) << "Tab leaves the content";
    EXPECT_EQ(w->control("内容").text(), "x\n");

    press(send, Qt::Key_Escape);
    EXPECT_EQ(answers.asked, std::vector<std::string>{keyboard::discardQuestion});
    EXPECT_EQ(quit, 0);
    answers.answer = IDYES;
    press(send, Qt::Key_Escape);
    EXPECT_EQ(quit, 1);
    EXPECT_TRUE(w->destroyed());
    backend().setObserver(nullptr);
}

TEST_F(QtWidgets, MessageBoxesAnswerInChineseAndAreAsWideAsTheirCaptions) {
    const std::string caption = "列宽超过了设定纸张的宽度，确定将进行缩放打印";
    QStringList buttons;
    int width = 0, captionWidth = 0;
    auto timer = backend().createTimer();
    timer->onTimeout = [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
                timer->stop();
                for (QAbstractButton* b : box->buttons())
                    buttons << b->text();
                width = box->width();
                captionWidth = box->fontMetrics().horizontalAdvance(box->windowTitle());
                box->button(QMessageBox::No)->click();
            }
    };
    timer->start(20);
    const int answer = backend().messageBox(
        {.text = "短", .title = caption, .icon = Icon::Question, .buttons = Buttons::YesNo});
    EXPECT_EQ(answer, IDNO);
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"否", "是"}));
    EXPECT_GT(width, captionWidth) << "the caption would be cut";
}
