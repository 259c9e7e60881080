// The Qt windows as a user meets them on an X display: real pointer and key events, windows found by
// caption, controls by the geometry of their form tables, results read from the screen, the
// clipboard and the database. It catches what calls on the controls cannot: modality, focus, the
// keyboard and where windows open.
#include "FormPoints.h"
#include "HostProcess.h"
#include "KeyboardPath.h"
#include "XSession.h"

#include "issuing/IssuedTaskForm.h"
#include "issuing/TaskEditorForm.h"
#include "printing/PrintSettingsForm.h"
#include "reading/TaskReviewForm.h"
#include "support/Screenshots.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

using desktop::Box;
using desktop::HostProcess;
using desktop::Point;
using desktop::WindowId;
using desktop::XSession;

const char* const taskCentre = "Quorvex企业管理系统 - 下发任务通知管理";

// Where the task centre's controls lie at its design size with the demo's layout settings.
Point listRow(int row) { // in the column of the publication time, right of the print settings
    return {680, 217 + 15 * (row - 1)};
}
const Point myTasks{76, 213}; // the tree node 我的任务
Point toolButton(int index) { // counted from 0 among the buttons shown
    return {72 + 77 * index, 87};
}

// A control's centre, with the tab pages where Qt draws them.
Point centreOf(const forms::FormSpec& form, std::string_view name) {
    return desktop::centreOf(form, name, {3, 27});
}

// Outer rectangles count a frame of 3-pixel borders and a 30-pixel caption bar around the client area.
Box outer(const Box& client) {
    return {client.left, client.top, client.width + 6, client.height + 33};
}

class Desktop : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* display = std::getenv("TASK_TEST_DISPLAY");
        if (!display || !*display)
            GTEST_SKIP() << "no test display: scripts/test starts one (TASK_TEST_DISPLAY)";
        display_ = display;
        // The print settings persist in a settings file of the test's own, never the user's.
        registry_ = std::filesystem::temp_directory_path() / ("desktop_registry_" + db.name());
        ::setenv("TASK_REGISTRY_FILE", registry_.c_str(), 1);
        x = std::make_unique<XSession>(display_);
        db.load("db/demo_data.sql");
        db.load("db/suite_demo.sql");
    }

    void TearDown() override {
        ::unsetenv("TASK_REGISTRY_FILE");
        if (!registry_.empty()) std::filesystem::remove(registry_);
    }

    std::unique_ptr<HostProcess> openTaskCentre(const std::string& employee) {
        return std::make_unique<HostProcess>(
            display_, std::vector<std::string>{"--module", TASK_DISPATCH_LIBRARY, "--defaults-file",
                                               std::getenv("TASK_TEST_DEFAULTS_FILE"), "--database",
                                               db.name(), "--employee", employee});
    }

    void click(WindowId w, Point p) { x->click(w, p.x, p.y); }

    // The whole screen, for a person to look at.
    void picture(const std::string& name) {
        const auto dir = testing_support::screenshotDirectory() / "desktop";
        std::filesystem::create_directories(dir);
        x->screenshot((dir / (name + ".png")).string());
    }

    void expectCentredOn(WindowId w, WindowId owner, int tolerance = 1) {
        const Box a = outer(x->geometry(w)), b = outer(x->geometry(owner));
        EXPECT_NEAR(a.centreX(), b.centreX(), tolerance);
        EXPECT_NEAR(a.centreY(), b.centreY(), tolerance);
    }

    // What the focused edit box holds, through the clipboard as a user copies it.
    std::string copiedText() {
        x->key("a", true);
        x->key("c", true);
        x->settle(200);
        return x->clipboard();
    }

    testing_support::TestDatabase db{"utf8mb4"};
    std::string display_;
    std::filesystem::path registry_;
    std::unique_ptr<XSession> x;
};

TEST_F(Desktop, TheRecipientAcceptsATaskAndPrintsBesideTheTaskCentre) {
    auto host = openTaskCentre("0002");
    const WindowId centre = x->waitFor(taskCentre);
    const Box screen{0, 0, 1024, 768};
    const Box c = outer(x->geometry(centre));
    EXPECT_EQ(c.centreX(), screen.centreX());
    EXPECT_EQ(c.centreY(), screen.centreY());
    picture("01_task_centre");

    // The review window opens centred on the task centre and disables it: 退出 there does nothing.
    x->doubleClick(centre, listRow(2).x, listRow(2).y);
    const WindowId review = x->waitFor("任务查阅");
    expectCentredOn(review, centre);
    click(centre, toolButton(5));
    EXPECT_TRUE(x->find(taskCentre));
    picture("02_review_over_the_disabled_task_centre");

    click(review, centreOf(reading::taskReviewForm(), "超级按钮_接受"));
    const WindowId question = x->waitFor("询问 001_007_00016");
    expectCentredOn(question, review, 40);
    picture("03_accept_question");
    x->key("Return"); // the default button: yes
    x->waitFor("提示 001_007_00019");
    x->key("Return");
    EXPECT_TRUE(x->waitGone("提示 001_007_00019"));
    EXPECT_EQ(db.scalar("SELECT 任务状态 FROM zg_rwsp WHERE 职工编号 = '0002' AND 任务编号 = '1'"), "未完成");
    x->closeBox(review);
    ASSERT_TRUE(x->waitGone("任务查阅"));
    click(centre, myTasks); // two tasks to print

    // The print settings window stands on its own, centred on the screen; clicks and keys reach it.
    click(centre, toolButton(2));
    const WindowId settings = x->waitFor("打印预览设置");
    const Box s = outer(x->geometry(settings));
    EXPECT_EQ(s.centreX(), screen.centreX());
    EXPECT_EQ(s.centreY(), screen.centreY());
    const auto& form = printing::printSettingsForm();
    click(settings, centreOf(form, "标题"));
    x->type("weekly report");
    EXPECT_EQ(copiedText(), "weekly report");
    click(settings, centreOf(form, "行数"));
    x->type("1");
    click(settings, {112, 17}); // the tab 行列设置
    click(settings, centreOf(form, "打印列全选"));
    picture("04_print_settings_beside_the_task_centre");

    // The task centre stays usable beside it.
    x->doubleClick(centre, listRow(1).x, listRow(1).y);
    x->closeBox(x->waitFor("任务查阅"));
    ASSERT_TRUE(x->waitGone("任务查阅"));

    click(settings, centreOf(form, "打印预览"));
    const WindowId preview = x->waitFor("打印预览");
    picture("05_preview_page_1");
    const std::string firstPage = x->pixels(preview);
    x->click(preview, 136, 19); // 下页
    EXPECT_NE(x->pixels(preview), firstPage) << "the second page looks like the first";
    picture("06_preview_page_2");
    x->closeBox(preview);
    ASSERT_TRUE(x->waitGone("打印预览"));
    click(settings, centreOf(form, "取消"));
    EXPECT_TRUE(x->waitGone("打印预览设置"));

    x->closeBox(centre);
    EXPECT_EQ(host->waitForExit(10000), 0);
}

TEST_F(Desktop, TheIssuerTypesATitleUpToItsLimitAndTheTaskCentreRefusesToCloseMeanwhile) {
    auto host = openTaskCentre("0001");
    const WindowId centre = x->waitFor(taskCentre);
    click(centre, toolButton(0)); // 下发任务
    const WindowId issued = x->waitFor("下发任务管理");
    expectCentredOn(issued, centre);

    click(issued, centreOf(issuing::issuedTaskForm(), "超级按钮_新建"));
    const WindowId editor = x->waitFor("发布新任务");
    expectCentredOn(editor, issued);
    click(editor, centreOf(issuing::taskEditorForm(), "编辑框_任务标题"));
    x->type("abcdefghijklmnopqrstuvwxyz0123456789");
    EXPECT_EQ(copiedText(), "abcdefghijklmnopqrstuvwxyz0123");
    picture("07_editor_over_the_issued_tasks");

    // The task centre runs 下发任务 inside its close guard: its close box does nothing meanwhile.
    x->closeBox(centre);
    EXPECT_TRUE(x->find(taskCentre));
    x->closeBox(editor);
    ASSERT_TRUE(x->waitGone("发布新任务"));
    x->closeBox(issued);
    ASSERT_TRUE(x->waitGone("下发任务管理"));
    x->closeBox(centre);
    EXPECT_EQ(host->waitForExit(10000), 0);
    EXPECT_EQ(db.count("zg_rwnr WHERE 任务标题 LIKE 'abc%'"), 0);
}

} // namespace

// The main path without the mouse (KeyboardPath.h).
TEST_F(Desktop, TheRecipientWorksWithTheKeyboardAlone) {
    auto host = openTaskCentre("0002");
    x->waitFor(taskCentre);
    desktop::walkTheMainPathWithKeys(*x, db, [this](const std::string& name) { picture(name); });
    EXPECT_EQ(host->waitForExit(10000), 0);
}
