// The Windows build's windows as a user meets them under Wine, with real pointer and key events:
// where they open, which windows they block, and that what is drawn can be clicked.
#include "WindowsDesktop.h"
#include "KeyboardPath.h"

#include "issuing/IssuedTaskForm.h"
#include "printing/PrintSettingsForm.h"
#include "reading/TaskReviewForm.h"

namespace {

using desktop::Box;
using desktop::Point;
using desktop::WindowId;
using desktop::WindowsDesktop;

// Where the task centre's controls lie at its design size with the demo's layout settings, in the
// recipient's task centre (no 下发任务 button).
Point listRow(int row) { // in the column of the publication time
    return {675, 217 + 16 * (row - 1)};
}
const Point myTasks{90, 215}; // the tree node 我的任务
const Point printButton{215, 78}, quitButton{430, 78};

TEST_F(WindowsDesktop, TheReviewIsCentredAndModalAndThePrintSettingsWorkBesideTheTaskCentre) {
    auto host = openTaskCentre("0002");
    const WindowId centre = x->waitFor(taskCentre);
    const Box screen{0, 0, 1024, 768};
    const Box c = x->geometry(centre);
    EXPECT_NEAR(c.centreX(), screen.centreX(), 1);
    EXPECT_NEAR(c.centreY(), screen.centreY(), 1);

    // The review window opens centred on the task centre and disables it: 退出 there does nothing.
    doubleClick(centre, listRow(2));
    const WindowId review = x->waitFor("任务查阅");
    expectCentredOn(review, centre);
    click(centre, quitButton);
    EXPECT_TRUE(x->find(taskCentre));
    picture("01_review_over_the_disabled_task_centre");

    click(review, centreOf(reading::taskReviewForm(), "超级按钮_接受"));
    x->waitFor("询问 001_007_00016");
    x->key("Return"); // the default button: yes
    x->waitFor("提示 001_007_00019");
    x->key("Return");
    EXPECT_TRUE(x->waitGone("提示 001_007_00019"));
    EXPECT_EQ(db.scalar("SELECT 任务状态 FROM zg_rwsp WHERE 职工编号 = '0002' AND 任务编号 = '1'"), "未完成");
    closeBox(review);
    ASSERT_TRUE(x->waitGone("任务查阅"));
    click(centre, myTasks); // two tasks to print

    // The print settings window stands on its own, centred on the screen; clicks and keys reach it.
    click(centre, printButton);
    const WindowId settings = x->waitFor("打印预览设置");
    const Box s = x->geometry(settings);
    EXPECT_NEAR(s.centreX(), screen.centreX(), 1);
    EXPECT_NEAR(s.centreY(), screen.centreY(), 1);
    const auto& form = printing::printSettingsForm();
    click(settings, centreOf(form, "标题"));
    x->type("weekly report");
    click(settings, centreOf(form, "行数"));
    x->type("1");
    click(settings, {112, 12}); // the tab 行列设置
    click(settings, centreOf(form, "打印列全选"));
    picture("02_print_settings_beside_the_task_centre");

    // The task centre stays usable beside it, and a click brings it to the front.
    doubleClick(centre, listRow(1));
    closeBox(x->waitFor("任务查阅"));
    ASSERT_TRUE(x->waitGone("任务查阅"));

    // It now lies behind the task centre, as on Windows: the user moves the task centre aside and
    // clicks it to the front.
    x->drag(centre, 300, 10, 300, 330);
    click(settings, {8, 8});
    click(settings, centreOf(form, "打印预览"));
    const WindowId preview = x->waitFor("打印预览");
    picture("03_preview_page_1");
    const std::string firstPage = x->pixels(preview);
    click(preview, {136, 18}); // 下页
    EXPECT_NE(x->pixels(preview), firstPage) << "the second page looks like the first";
    picture("04_preview_page_2");
    closeBox(preview);
    ASSERT_TRUE(x->waitGone("打印预览"));
    closeBox(centre);
    EXPECT_EQ(host->waitForExit(10000), 0);
}

// 删除任务 lies under the task list's group box in the form table: drawn above it, a click on it
// deletes the selected task.
TEST_F(WindowsDesktop, TheIssuerDeletesATaskWithTheButtonBesideTheTaskList) {
    auto host = openTaskCentre("0001");
    const WindowId centre = x->waitFor(taskCentre);
    click(centre, {55, 78}); // 下发任务
    const WindowId issued = x->waitFor("下发任务管理");
    expectCentredOn(issued, centre);
    const auto before = db.count("zg_rwnr WHERE 发送人编号 = '0001'");
    click(issued, {60, 52}); // the first task
    const auto& form = issuing::issuedTaskForm();
    picture("05_issued_tasks_with_the_delete_button");
    click(issued, centreOf(form, "超级按钮_删除"));
    x->waitFor("询问 001_1000_00026");
    x->key("Return");
    x->waitFor("提示 001_1000_00024");
    x->key("Return");
    EXPECT_TRUE(x->waitGone("提示 001_1000_00024"));
    EXPECT_EQ(db.count("zg_rwnr WHERE 发送人编号 = '0001'"), before - 1);
    closeBox(issued);
    ASSERT_TRUE(x->waitGone("下发任务管理"));
    closeBox(centre);
    EXPECT_EQ(host->waitForExit(10000), 0);
}

} // namespace

// The main path without the mouse, with the keys of the Qt build (KeyboardPath.h).
TEST_F(WindowsDesktop, TheRecipientWorksWithTheKeyboardAlone) {
    auto host = openTaskCentre("0002");
    x->waitFor(taskCentre);
    desktop::walkTheMainPathWithKeys(*x, db, [this](const std::string& name) { picture(name); });
    EXPECT_EQ(host->waitForExit(10000), 0);
}
