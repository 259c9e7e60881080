// The settings window and the preview drawn by the Qt backend on the offscreen platform, saved in
// build/screenshots for a look by eye.
#include "printing/PrintList.h"
#include "printing/PrintSettingsController.h"
#include "printing/PrintState.h"
#include "printing/ReportBuilder.h"
#include "printing/ReportFixture.h"
#include "qt/FontDialog.h"
#include "qt/QtBackend.h"
#include "qt/Window.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace printing_test {

std::filesystem::path screenshotDir();
void fillDemoTaskList(forms::ListView&);
printing::ReportParameters demoParameters(const forms::ListView&);

namespace {

class Camera : public forms::Observer {
  public:
    void windowShown(forms::Window& w, bool) override { shown.push_back(w.text()); }
    std::optional<int> messageBox(const forms::MessageBoxInfo& box) override {
        ADD_FAILURE() << "message box: " << box.text;
        return forms::IDOK;
    }
    std::optional<std::string> dialog(std::string_view name, std::string_view) override {
        if (name == "打印" && !printTo.empty()) return printTo;
        return std::nullopt;
    }
    std::vector<std::string> shown;
    std::string printTo;
};

// The Qt backend on the offscreen platform, with a camera for an observer and a registry file of
// its own.
class QtPrinting : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("print-qt-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        ::setenv("TASK_REGISTRY_FILE", (dir / "registry").c_str(), 1);
        std::filesystem::create_directories(screenshotDir());
        static int argc = 1;
        static char name[] = "test_printing";
        static char* argv[] = {name, nullptr};
        forms::installBackend(makeQtBackend(argc, argv));
        forms::backend().setObserver(&camera);
    }
    void TearDown() override {
        printing::unload();
        forms::backend().setObserver(nullptr);
        forms::removeBackend();
        ::unsetenv("TASK_REGISTRY_FILE");
        std::filesystem::remove_all(dir);
    }
    void picture(forms::Window& window, const char* file) {
        forms::backend().processEvents();
        EXPECT_TRUE(forms::backend().grab(window, (screenshotDir() / file).string())) << file;
    }

    std::filesystem::path dir;
    Camera camera;
};

TEST_F(QtPrinting, TheFontDialogOffersAColourAndKeepsFractionalSizes) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        // The dialog is modal to its owner only, so it is found among the open windows.
        qtforms::FontDialog* dialog = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<qtforms::FontDialog*>(top); d && d->isVisible()) dialog = d;
        if (!dialog) return;
        seen = true;
        dialog->setColor(forms::rgb(0, 0, 255));
        dialog->grab().save(QString::fromStdString((screenshotDir() / "printing-font-dialog.png").string()));
        dialog->accept();
    });
    const auto chosen = forms::backend().chooseFont({.family = "宋体", .pointSize = 10.5});
    ASSERT_TRUE(seen);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->color, forms::rgb(0, 0, 255));
    EXPECT_DOUBLE_EQ(chosen->pointSize, 10.5);
    EXPECT_EQ(chosen->family, "宋体"); // not installed here, still the one chosen
}

// The settings window looks at the foremost window: on the desktop that is the one the user
// activated last, not the one opened last.
TEST_F(QtPrinting, TheForemostWindowIsTheActiveOne) {
    auto first = forms::backend().createWindow({"甲", "甲", {0, 0, 300, 200}, {}});
    auto second = forms::backend().createWindow({"乙", "乙", {320, 0, 300, 200}, {}});
    first->show();
    second->show();
    forms::backend().processEvents();
    EXPECT_EQ(forms::backend().topLevelWindows().front().caption, "乙");
    QWidget* widget = dynamic_cast<qtforms::Window&>(*first).widget();
    widget->activateWindow();
    for (int i = 0; i < 5 && !widget->isActiveWindow(); ++i)
        forms::backend().processEvents();
    ASSERT_TRUE(widget->isActiveWindow());
    EXPECT_EQ(forms::backend().topLevelWindows().front().caption, "甲");
}

// What the formula windows rely on when a column reference is appended.
TEST_F(QtPrinting, EditBoxesPutTheCaretWhereTheProgramSays) {
    auto w = forms::backend().createWindow(
        {"公式",
         "公式",
         {0, 0, 300, 200},
         {{"单行", forms::Kind::Edit, "", {0, 0, 200, 20}},
          {"多行", forms::Kind::Edit, "", {0, 30, 200, 80}, "", forms::MultiLine}}});
    for (const char* name : {"单行", "多行"}) {
        auto& edit = w->get<forms::Edit>(name);
        edit.setText("[单价]*[数量]😀");
        EXPECT_EQ(edit.caret(), 0) << name;
        edit.setCaret(10);
        EXPECT_EQ(edit.caret(), 10) << name;
        edit.setCaret(4);
        EXPECT_EQ(edit.caret(), 4) << name;
    }
}

TEST_F(QtPrinting, SettingsPagesAndThePreview) {
    {
        auto listWindow =
            forms::backend().createWindow({"列表窗口",
                                           "列表窗口",
                                           {0, 0, 640, 480},
                                           {{"列表", forms::Kind::ListView, "", {0, 0, 600, 400}}}});
        auto& list = listWindow->get<forms::ListView>("列表");
        fillDemoTaskList(list);
        printing::打印列表(list);
        forms::Window& w = printing::state().settings->window();
        w.get<forms::Edit>("标题").setText("下发任务清单");
        w.get<forms::Edit>("页眉").setText("任务中心|未阅读任务|2025年3月");
        w.get<forms::Edit>("页脚").setText("制表人：张伟|审核人：");
        w.get<forms::ComboBox>("页号位置").setCurrentIndex(5);
        w.get<forms::ComboBox>("纸张").setCurrentIndex(2);
        w.get<forms::RadioButton>("纸张方向0").setChecked(true);
        picture(w, "printing-settings-basic.png");
        auto& tabs = w.get<forms::TabControl>("选择夹1");
        tabs.setCurrentPage(1);
        for (int i = 0; i < 4; ++i)
            w.get<forms::CheckListBox>("显示列表框").setChecked(i, true);
        w.get<forms::CheckBox>("序号").setChecked(true);
        picture(w, "printing-settings-columns.png");
        tabs.setCurrentPage(2);
        w.get<forms::RadioButton>("打合计").setChecked(true);
        picture(w, "printing-settings-statistics.png");

        w.get<forms::Button>("打印预览").onClick();
        ASSERT_NE(printing::state().预览窗口句柄, 0);
        auto* preview =
            dynamic_cast<forms::Window*>(forms::backend().findByHandle(printing::state().预览窗口句柄));
        ASSERT_TRUE(preview);
        picture(*preview, "printing-preview.png");
        // Printing goes to the file the observer names instead of the print dialog.
        camera.printTo = (dir / "printed.pdf").string();
        preview->get<forms::Button>("打印").onClick();
        EXPECT_GT(std::filesystem::file_size(camera.printTo), 1000u);
        EXPECT_EQ(camera.shown, (std::vector<std::string>{"打印预览设置", "", "打印预览"}));
    }
}

// The demo report's preview on the desktop, driven as a user drives it: buttons, keys, the wheel
// and the mouse.
TEST_F(QtPrinting, ThePreviewScrollsZoomsAndPagesOnTheDesktop) {
    auto listWindow = forms::backend().createWindow(
        {"列表窗口", "列表窗口", {0, 0, 640, 480}, {{"列表", forms::Kind::ListView, "", {0, 0, 600, 400}}}});
    auto& list = listWindow->get<forms::ListView>("列表");
    fillDemoTaskList(list);
    auto p = demoParameters(list);
    p.rowsPerPage = 5; // four pages
    printing::生成报表(p);
    auto* preview =
        dynamic_cast<forms::Window*>(forms::backend().findByHandle(printing::state().预览窗口句柄));
    ASSERT_TRUE(preview);
    forms::Window& w = *preview;
    QWidget* top = dynamic_cast<qtforms::Window&>(w).widget();
    QAbstractScrollArea* view = nullptr;
    QListWidget* thumbnails = nullptr;
    for (auto* area : top->findChildren<QAbstractScrollArea*>()) {
        if (auto* list = dynamic_cast<QListWidget*>(area))
            thumbnails = list;
        else if (area->objectName().isEmpty() && area->parentWidget() == top)
            view = area;
    }
    ASSERT_TRUE(view && thumbnails);
    forms::backend().processEvents();
    auto& pageBox = w.get<forms::Edit>("页码框");
    auto press = [&](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(view, &event);
    };
    auto percent = [&] {
        const std::string t = w.control("页码").text();
        const auto end = t.rfind('%'), start = t.rfind(' ', end);
        return std::stoi(t.substr(start + 1, end - start - 1));
    };

    press(Qt::Key_PageDown);
    EXPECT_EQ(pageBox.text(), "2");
    press(Qt::Key_End);
    EXPECT_EQ(pageBox.text(), "4");
    press(Qt::Key_PageUp);
    EXPECT_EQ(pageBox.text(), "3");
    press(Qt::Key_Home);
    EXPECT_EQ(pageBox.text(), "1");

    // Continuous pages at the width of the view: they scroll.
    w.get<forms::ComboBox>("显示方式").setCurrentIndex(1);
    w.get<forms::ComboBox>("显示方式").onUserSelected();
    w.get<forms::Button>("适合宽度").onClick();
    forms::backend().processEvents();
    picture(w, "printing-preview-fit-width.png");
    EXPECT_GT(view->verticalScrollBar()->maximum(), view->viewport()->height() * 3);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    EXPECT_EQ(pageBox.text(), "4"); // the page in view is the current one

    // Ctrl+wheel zooms around the mouse; a drag moves the pages.
    const int before = percent();
    const QPointF at(200, 200);
    QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_GT(percent(), before);
    const int scrolled = view->verticalScrollBar()->value();
    auto mouse = [&](QEvent::Type type, QPointF where, Qt::MouseButtons held) {
        QMouseEvent event(type, where, view->viewport()->mapToGlobal(where), Qt::LeftButton, held,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &event);
    };
    mouse(QEvent::MouseButtonPress, {300, 300}, Qt::LeftButton);
    mouse(QEvent::MouseMove, {300, 400}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {300, 400}, Qt::NoButton);
    EXPECT_EQ(view->verticalScrollBar()->value(), scrolled - 100);

    // Facing pages, whole, with the thumbnails beside them.
    w.get<forms::ComboBox>("显示方式").setCurrentIndex(2);
    w.get<forms::ComboBox>("显示方式").onUserSelected();
    w.get<forms::Button>("整页").onClick();
    forms::backend().processEvents();
    picture(w, "printing-preview-facing.png");
    w.get<forms::CheckBox>("缩略图").setChecked(true);
    w.get<forms::CheckBox>("缩略图").onClick();
    forms::backend().processEvents();
    EXPECT_TRUE(thumbnails->isVisible());
    EXPECT_EQ(thumbnails->count(), 4);
    thumbnails->setCurrentRow(2);
    EXPECT_EQ(pageBox.text(), "3");
    picture(w, "printing-preview-thumbnails.png");

    camera.printTo = (dir / "ctrl-p.pdf").string();
    press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(std::filesystem::exists(camera.printTo));
    press(Qt::Key_Escape);
    EXPECT_TRUE(w.destroyed());
}

// Each line style's picture shows exactly its rules, dark on clear ground; no other style has one.
TEST_F(QtPrinting, LineStylePicturesShowExactlyTheirRules) {
    const auto pictures = report_test::lineStylePictures();
    for (int style = 1; style <= 4; ++style) {
        const std::string& png = pictures[std::size_t(style - 1)];
        const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()));
        ASSERT_EQ(image.size(), QSize(report::lineStylePictureSize, report::lineStylePictureSize)) << style;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                EXPECT_EQ(image.pixel(x, y),
                          report_test::onLineStyleRule(style, x, y) ? qRgb(32, 32, 32) : 0u)
                    << "style " << style << " at " << x << "," << y;
    }
}

} // namespace
} // namespace printing_test
