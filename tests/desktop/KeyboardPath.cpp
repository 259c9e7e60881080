#include "KeyboardPath.h"

#include <gtest/gtest.h>

namespace desktop {

namespace {

// Keys pressed one after another, each by its X name, with the time to handle each.
void press(XSession& x, int times, const char* name, bool control = false, bool shift = false) {
    for (int i = 0; i < times; ++i) {
        x.key(name, control, shift);
        x.settle(200);
    }
}

} // namespace

void walkTheMainPathWithKeys(XSession& x, testing_support::TestDatabase& db,
                             const std::function<void(const std::string&)>& picture) {
    x.settle(800);
    // The focus starts in the search box; five stops on, over 模糊查询, 查询, 筛选 and the tree, lies the
    // list.
    press(x, 5, "Tab");
    press(x, 2, "Down");
    press(x, 1, "Return");
    x.waitFor("任务查阅");
    picture("11_keyboard_review_opened_with_enter");
    press(x, 1, "Return"); // 接受任务: the default button, and the focus is on it
    x.waitFor("询问 001_007_00016");
    press(x, 1, "Return");
    x.waitFor("提示 001_007_00019");
    press(x, 1, "Return");
    ASSERT_TRUE(x.waitGone("任务查阅"));
    EXPECT_EQ(db.scalar("SELECT 任务状态 FROM zg_rwsp WHERE 职工编号 = '0002' AND 任务编号 = '1'"), "未完成");

    // Back in the list, where the focus came back to: Shift+Tab to the tree, down to 未完成任务.
    press(x, 1, "Tab", false, true);
    press(x, 2, "Down");
    press(x, 1, "Tab");
    press(x, 1, "Down");
    press(x, 1, "Return");
    x.waitFor("任务查阅");
    press(x, 1, "r", true); // Ctrl+R: 任务汇报, the secondary button of an accepted task
    x.waitFor("任务汇报--草稿文件");
    x.type("weekly");
    press(x, 1, "Tab");
    x.type("all done");
    picture("12_keyboard_letter_typed");
    press(x, 1, "Escape");
    x.waitFor("询问");
    picture("13_keyboard_esc_asks_first");
    press(x, 1, "Tab"); // to 否
    press(x, 1, "Return");
    ASSERT_TRUE(x.waitGone("询问"));
    EXPECT_TRUE(x.find("任务汇报--草稿文件")) << "answered No, the letter stays";
    press(x, 1, "Tab"); // out of the content, to 发送
    press(x, 1, "Return");
    x.waitFor("提示 001_007_00022");
    press(x, 1, "Return");
    ASSERT_TRUE(x.waitGone("任务汇报--草稿文件"));
    EXPECT_EQ(
        db.count("zg_rwxj WHERE 信件标题 LIKE '%weekly' AND 信件内容 = 'all done' AND 发布状态 = '已发送'"),
        1);
    press(x, 1, "Escape"); // 退出 of the review window
    ASSERT_TRUE(x.waitGone("任务查阅"));

    // Print: a title, one row a page, every column ticked on the second page, Enter for 打印预览.
    press(x, 1, "p", true);
    x.waitFor("打印预览设置");
    x.settle(500);
    x.type("weekly report");
    press(x, 8, "Tab"); // over 页眉, 页脚, 备注, 标题字体, 页号位置, 字体大小 and 居中打印 to 每页行数
    x.type("1");
    press(x, 1, "Tab", true); // Ctrl+Tab: 行列设置, the focus on its column list
    press(x, 1, "Tab");       // 全选
    press(x, 1, "space");
    picture("14_keyboard_print_settings");
    press(x, 1, "Return");
    const WindowId preview = x.waitFor("打印预览");
    EXPECT_TRUE(x.waitGone("打印预览设置"));
    x.settle(800);
    const std::string firstPage = x.pixels(preview);
    press(x, 1, "Next");
    EXPECT_TRUE(x.pixels(preview) != firstPage) << "Page Down did not turn the page";
    picture("15_keyboard_preview_page_2");
    press(x, 1, "Escape");
    ASSERT_TRUE(x.waitGone("打印预览"));
    press(x, 1, "Escape"); // the task centre's 退出
}

} // namespace desktop
