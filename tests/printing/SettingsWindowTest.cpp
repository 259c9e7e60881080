// The settings window 打印预览设置 on the headless backend: its checks in order, what it stores and
// when, and what it brings back.
#include "PrintFixture.h"
#include "base/Module.h"
#include "printing/PreviewHost.h"
#include "printing/PrintSettingsController.h"
#include "printing/PrintState.h"
#include "printing/components/Registry.h"

#include <fstream>
#include <sstream>

namespace printing_test {
namespace {

using headless::click;

class SettingsWindow : public PrintTest {
  protected:
    SettingsWindow() {
        fillList({{"任务标题", 240}, {"生效日期", 90}, {"金额", 80}},
                 {{"第一季度销售总结", "2025-3-3", "12"}});
    }

    template <class T> T& control(const char* name) { return settings().get<T>(name); }
    std::string text(const char* edit) { return control<forms::Edit>(edit).text(); }
    int page() { return control<forms::TabControl>("选择夹1").currentPage(); }

    // Clicks 打印预览 expecting one message box, and gives its text.
    std::string previewMessage() {
        const std::size_t before = ui.script.messageBoxes().size();
        ui.script.answerNext(forms::IDOK);
        click(settings(), "打印预览");
        const auto& boxes = ui.script.messageBoxes();
        return boxes.size() == before + 1 ? boxes.back().text
                                          : "(" + std::to_string(boxes.size() - before) + " boxes)";
    }

    // The value names of the registry file, in the order they were last written.
    std::vector<std::string> storedNames() {
        std::ifstream in(registryFile);
        std::vector<std::string> names;
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line) && !line.starts_with("end ")) {
            const auto name = line.find("打印设置\\\\") + std::string("打印设置\\\\").size();
            names.push_back(line.substr(name, line.find('\t', name) - name));
        }
        return names;
    }

    void expectPreviewWindows() {
        if (!printing::state().previewHost) ui.script.onWindow("预览生成窗口");
        ui.script.onWindow("打印预览");
    }
};

TEST_F(SettingsWindow, ChecksRunInOrderAndTheFirstFailureSays) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> fields;
        const char* message;
        int page;
    };
    const char* noColumn = "没有选择要进行打印的列！";
    const Case cases[] = {
        {{{"统计行保留位数", "3"}, {"新增列保留位数", "-3"}}, noColumn, 1},
        {{{"统计行保留位数", "abc"}, {"新增列保留位数", "2.7"}}, noColumn, 1},
        {{{"统计行保留位数", "3.5"}}, "统计行保留位数的设置范围为-3到3之间！", 2},
        {{{"统计行保留位数", "-4"}, {"新增列保留位数", "9"}, {"页眉", "a|b|c|d"}},
         "统计行保留位数的设置范围为-3到3之间！",
         2},
        {{{"新增列保留位数", "3.5"}, {"页眉", "a|b|c|d"}}, "新增列保留位数的设置范围为-3到3之间！", 1},
        {{{"新增列保留位数", "-4"}}, "新增列保留位数的设置范围为-3到3之间！", 1},
        {{{"页眉", "a|b|c"}, {"页脚", "|"}}, noColumn, 1},
        {{{"页眉", "a|b|c|d"}, {"页脚", "a|b|c|d"}}, "页眉中设置的“|”不能多于3个！", 0},
        {{{"页脚", "a|b|c|"}}, "页脚中设置的“|”不能多于3个！", 0},
        {{{"字体大小", ""}, {"行数", "2.7"}}, noColumn, 1},
        {{{"字体大小", "10.5"}, {"行数", "1"}}, noColumn, 1},
        {{{"字体大小", "0"}}, "字体大小应为空或不小于1的数字！", 0},
        {{{"字体大小", "abc"}, {"行数", "-1"}}, "字体大小应为空或不小于1的数字！", 0},
        {{{"字体大小", "-30"}}, "字体大小应为空或不小于1的数字！", 0},
        {{{"行数", "0"}}, noColumn, 1}, // automatic, as empty
        {{{"行数", "0.5"}}, noColumn, 1},
        {{{"行数", "-1"}}, "每页行数应为空或不小于0的数字！", 0},
        {{{"行数", "十"}}, "每页行数应为空或不小于0的数字！", 0},
    };
    openSettings();
    for (const Case& c : cases) {
        for (const char* field : {"统计行保留位数", "新增列保留位数"})
            control<forms::Edit>(field).setText("2");
        for (const char* field : {"页眉", "页脚", "行数"})
            control<forms::Edit>(field).setText("");
        control<forms::Edit>("字体大小").setText("30");
        for (const auto& [field, value] : c.fields)
            control<forms::Edit>(field).setText(value);
        control<forms::TabControl>("选择夹1").setCurrentPage(0);
        EXPECT_EQ(previewMessage(), c.message) << c.fields.front().second;
        EXPECT_EQ(page(), c.page) << c.message;
    }
    const auto& boxes = ui.script.messageBoxes();
    EXPECT_EQ(boxes.front().title, "错误");
    EXPECT_EQ(boxes.front().icon, forms::Icon::Error);
    EXPECT_EQ(boxes[2].title, "提示");
    EXPECT_EQ(boxes[2].icon, forms::Icon::Information);
    EXPECT_FALSE(settings().destroyed());
}

TEST_F(SettingsWindow, SettingsAreStoredBeforeTheColumnChecksAndComeBackAtTheNextOpening) {
    forms::Window& w = openSettings();
    headless::type(w, "标题", "任务清单");
    headless::type(w, "页眉", "销售部|三月");
    headless::type(w, "页脚", "制表人");
    headless::type(w, "备注", "第一行\n第二行");
    headless::chooseComboItem(w, "页号位置", "下中");
    headless::chooseComboItem(w, "纸张", "B5纸(182x257毫米)");
    headless::type(w, "字体大小", "24");
    headless::type(w, "行数", "15");
    click(w, "居中打印");
    click(w, "纸张方向0");
    headless::choosePage(w, "选择夹1", 1);
    click(w, "序号");
    headless::choosePage(w, "选择夹1", 2);
    click(w, "自定义行");
    headless::pickColor(w, "标题颜色", forms::rgb(1, 2, 3));
    headless::pickColor(w, "偶行色", forms::rgb(200, 100, 50));

    EXPECT_EQ(previewMessage(), "没有选择要进行打印的列！");
    EXPECT_EQ(storedNames(),
              (std::vector<std::string>{"ID",     "标题",     "页眉",     "页脚",     "备注",     "页号位置",
                                        "纸张",   "字体大小", "每页行数", "增加序号", "居中打印", "纸张方向",
                                        "默认色", "自配色",   "自定义行", "自定义列", "行标",     "奇行",
                                        "偶行",   "列标",     "奇列",     "偶列"}));
    EXPECT_EQ(registry::readNumber("software\\打印设置\\ID"), 1);
    EXPECT_EQ(registry::readNumber("software\\打印设置\\纸张方向"), 0);
    EXPECT_EQ(registry::readText("software\\打印设置\\自定义行"), "真");
    EXPECT_EQ(registry::readText("software\\打印设置\\默认色"), "假");
    click(w, "取消");
    EXPECT_TRUE(w.destroyed());

    forms::Window& again = openSettings();
    EXPECT_EQ(text("标题"), "任务清单");
    EXPECT_EQ(text("页眉"), "销售部|三月");
    EXPECT_EQ(text("页脚"), "制表人");
    EXPECT_EQ(text("备注"), "第一行\n第二行");
    EXPECT_EQ(control<forms::ComboBox>("页号位置").currentIndex(), 5);
    EXPECT_EQ(control<forms::ComboBox>("纸张").currentIndex(), 5);
    EXPECT_EQ(text("字体大小"), "24");
    EXPECT_EQ(text("行数"), "15");
    EXPECT_TRUE(control<forms::CheckBox>("居中打印").checked());
    EXPECT_TRUE(control<forms::CheckBox>("序号").checked());
    EXPECT_TRUE(control<forms::RadioButton>("纸张方向0").checked());
    EXPECT_FALSE(control<forms::RadioButton>("纸张方向1").checked());
    EXPECT_TRUE(control<forms::CheckBox>("自定义行").checked());
    EXPECT_FALSE(control<forms::CheckBox>("默认色").checked());
    EXPECT_TRUE(control<forms::ColorPicker>("标题颜色").enabled());
    EXPECT_FALSE(control<forms::ColorPicker>("标题颜色1").enabled());
    EXPECT_EQ(control<forms::ColorPicker>("标题颜色").color(), forms::rgb(1, 2, 3));
    EXPECT_EQ(control<forms::ColorPicker>("偶行色").color(), forms::rgb(200, 100, 50));
    EXPECT_EQ(control<forms::ColorPicker>("奇列色").color(), forms::rgb(255, 255, 255));
    // What is never stored starts afresh.
    EXPECT_EQ(control<forms::CheckListBox>("显示列表框").count(), 3);
    EXPECT_FALSE(control<forms::CheckListBox>("显示列表框").checked(0));
    EXPECT_TRUE(control<forms::RadioButton>("线型1").checked());
    EXPECT_TRUE(control<forms::RadioButton>("不打合计").checked());
    EXPECT_TRUE(control<forms::CheckBox>("保存配置").checked());

    // Unticked, only ID 0 is written; the next window starts in its initial state.
    click(again, "保存配置");
    headless::type(again, "标题", "不保存");
    const auto before = storedNames();
    EXPECT_EQ(previewMessage(), "没有选择要进行打印的列！");
    EXPECT_EQ(registry::readNumber("software\\打印设置\\ID"), 0);
    EXPECT_EQ(registry::readText("software\\打印设置\\标题"), "任务清单");
    auto after = storedNames();
    EXPECT_EQ(after.back(), "ID");
    after.pop_back();
    EXPECT_EQ(after, std::vector<std::string>(before.begin() + 1, before.end()));
    click(again, "取消");
    openSettings();
    EXPECT_EQ(text("标题"), "");
    EXPECT_EQ(control<forms::ComboBox>("纸张").currentIndex(), -1);
    EXPECT_EQ(text("字体大小"), "30");
    EXPECT_TRUE(control<forms::RadioButton>("纸张方向1").checked());
}

// Landscape unless stored settings hold portrait: with nothing stored neither orientation is chosen,
// which lays the report out landscape, and the window shows it so.
TEST_F(SettingsWindow, OrientationShownIsLandscapeUnlessStoredPortrait) {
    using Values = std::vector<registry::Entry>;
    const std::string id = "software\\打印设置\\ID", orientation = "software\\打印设置\\纸张方向";
    const struct {
        const char* what;
        Values stored;
        bool portrait;
    } cases[] = {
        {"nothing stored", {}, false},
        {"not to be applied", {{id, 0}, {orientation, 0}}, false},
        {"stored landscape", {{id, 1}, {orientation, 1}}, false},
        {"stored portrait", {{id, 1}, {orientation, 0}}, true},
        {"orientation missing, which reads as 0", {{id, 1}}, true},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(registryFile);
        if (!c.stored.empty()) {
            ASSERT_TRUE(registry::writeAll(c.stored)) << c.what;
        }
        forms::Window& w = openSettings();
        EXPECT_EQ(control<forms::RadioButton>("纸张方向0").checked(), c.portrait) << c.what;
        EXPECT_EQ(control<forms::RadioButton>("纸张方向1").checked(), !c.portrait) << c.what;
        click(w, "取消");
    }
}

// Nothing chosen: paper and page number -1, the orientation of no choice (landscape) saved as 1, and
// 0 rows per page divide the pages automatically.
TEST_F(SettingsWindow, NothingChosenStoresMinusOneAndLandscape) {
    forms::Window& w = openSettings();
    headless::type(w, "行数", "0");
    headless::choosePage(w, "选择夹1", 1);
    headless::checkItem(w, "显示列表框", 0, true);
    expectPreviewWindows();
    click(w, "打印预览");
    EXPECT_EQ(registry::readNumber("software\\打印设置\\纸张方向"), 1);
    EXPECT_EQ(registry::readNumber("software\\打印设置\\纸张"), -1);
    EXPECT_EQ(registry::readNumber("software\\打印设置\\页号位置"), -1);
    EXPECT_EQ(registry::readText("software\\打印设置\\每页行数"), "0");
    const report::PageSetup setup = printing::state().previewHost->数据源1.pageSetup();
    EXPECT_EQ(setup.orientation, 1);
    EXPECT_EQ(setup.paper, -1);
    EXPECT_EQ(setup.pageNumberPosition, -1);
    EXPECT_TRUE(w.destroyed());
}

TEST_F(SettingsWindow, TheTitleFontComesFromTheFontDialogAndAnEmptySizeFromTheList) {
    forms::Window& w = openSettings();
    ui.script.answerDialog(std::string(headless::fontDialog), "黑体,10.5,bold,#FF0000");
    click(w, "字体");
    headless::type(w, "字体大小", "");
    headless::choosePage(w, "选择夹1", 1);
    headless::checkItem(w, "显示列表框", 0, true);
    expectPreviewWindows();
    click(w, "打印预览");
    const report::DataSource& t = printing::state().previewHost->数据源1;
    EXPECT_EQ(t.cell(1, 1).fontName, "黑体");
    EXPECT_EQ(t.cell(1, 1).fontSize, 34); // 10.5 points × 3.3, not 10 × 3.3
    EXPECT_TRUE(t.cell(1, 1).bold);
    EXPECT_EQ(t.cell(1, 1).textColor, forms::rgb(255, 0, 0));
    EXPECT_EQ(t.cell(4, 1).fontSize, 29); // the list's 9 points × 3.3
    EXPECT_EQ(t.rowHeight(4), 43);
}

TEST_F(SettingsWindow, StatisticsNeedATickedColumnWhenChosen) {
    forms::Window& w = openSettings();
    headless::choosePage(w, "选择夹1", 1);
    headless::checkItem(w, "显示列表框", 2, true);
    headless::choosePage(w, "选择夹1", 2);
    EXPECT_FALSE(control<forms::CheckListBox>("统计列表框").enabled());
    click(w, "打统计");
    EXPECT_TRUE(control<forms::CheckListBox>("统计列表框").enabled());
    EXPECT_TRUE(control<forms::CheckBox>("统计列全选").enabled());
    EXPECT_TRUE(control<forms::Edit>("统计行保留位数").enabled());
    headless::choosePage(w, "选择夹1", 0);
    EXPECT_EQ(previewMessage(), "没有选择要进行统计的列！");
    EXPECT_EQ(page(), 2);
    click(w, "打合计");
    EXPECT_FALSE(control<forms::CheckListBox>("统计列表框").enabled());
    EXPECT_FALSE(control<forms::Edit>("统计行保留位数").enabled());
}

TEST_F(SettingsWindow, ColourSchemeBoxesActAsOneChoice) {
    forms::Window& w = openSettings();
    headless::choosePage(w, "选择夹1", 2);
    auto ticked = [&] {
        std::string s;
        for (const char* box : {"默认色", "自配色", "自定义行", "自定义列"})
            s += control<forms::CheckBox>(box).checked() ? '1' : '0';
        return s;
    };
    auto enabled = [&] {
        std::string s;
        for (const char* picker : {"标题颜色", "奇行色", "偶行色", "标题颜色1", "奇列色", "偶列色"})
            s += control<forms::ColorPicker>(picker).enabled() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(enabled(), "000000");
    click(w, "自定义行");
    EXPECT_EQ(ticked(), "0010");
    EXPECT_EQ(enabled(), "111000");
    click(w, "自定义列");
    EXPECT_EQ(ticked(), "0001");
    EXPECT_EQ(enabled(), "000111");
    click(w, "自定义列");
    EXPECT_EQ(ticked(), "0000");
    EXPECT_EQ(enabled(), "000000");
    click(w, "自定义行");
    click(w, "默认色");
    EXPECT_EQ(ticked(), "1000");
    EXPECT_EQ(enabled(), "000000");
    click(w, "自配色");
    EXPECT_EQ(ticked(), "0100");
    click(w, "自定义列");
    click(w, "自定义列"); // unticked again: only its own pickers go off
    EXPECT_EQ(ticked(), "0000");
    click(w, "默认色");
    click(w, "默认色"); // unticked: nothing else changes
    EXPECT_EQ(ticked(), "0000");
    EXPECT_EQ(enabled(), "000000");
}

TEST_F(SettingsWindow, StatisticsListFollowsTheChosenColumns) {
    forms::Window& w = openSettings();
    auto items = [&] {
        std::vector<std::string> texts;
        auto& list = control<forms::CheckListBox>("统计列表框");
        for (int i = 0; i < list.count(); ++i)
            texts.push_back(list.itemText(i));
        return texts;
    };
    headless::choosePage(w, "选择夹1", 1);
    click(w, "打印列全选");
    EXPECT_EQ(items(), (std::vector<std::string>{"任务标题", "生效日期", "金额"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(control<forms::CheckListBox>("显示列表框").checked(i));
    ui.script.onWindow("公式设置", [](forms::Window& f) {
        headless::type(f, "新列名编辑框", "双倍");
        headless::type(f, "公式编辑框", "[金额]*2");
        click(f, "确定");
    });
    click(w, "添加");
    EXPECT_EQ(items().size(), 3u); // rebuilt only when the page is shown
    headless::checkItem(w, "显示列表框", 0, false);
    headless::choosePage(w, "选择夹1", 2);
    EXPECT_EQ(items(), (std::vector<std::string>{"生效日期", "金额", "双倍"}));
    click(w, "打统计");
    click(w, "统计列全选");
    headless::choosePage(w, "选择夹1", 1);
    headless::choosePage(w, "选择夹1", 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(control<forms::CheckListBox>("统计列表框").checked(i));
    headless::choosePage(w, "选择夹1", 1);
    click(w, "打印列全选"); // unticked
    EXPECT_TRUE(items().empty());
    EXPECT_FALSE(control<forms::CheckListBox>("显示列表框").checked(1));
}

TEST_F(SettingsWindow, OpenedOverAPreviewItLoadsNothingAndKeepsTheFormulas) {
    forms::Window& w = openSettings();
    headless::type(w, "标题", "已保存");
    headless::choosePage(w, "选择夹1", 1);
    headless::checkItem(w, "显示列表框", 2, true);
    ui.script.onWindow("公式设置", [](forms::Window& f) {
        headless::type(f, "新列名编辑框", "双倍");
        headless::type(f, "公式编辑框", "[金额]*2");
        click(f, "确定");
    });
    click(w, "添加");
    expectPreviewWindows();
    click(w, "打印预览");
    ASSERT_NE(printing::state().预览窗口句柄, 0);

    forms::Window& over = openSettings();
    EXPECT_EQ(control<forms::CheckListBox>("显示列表框").count(), 0);
    EXPECT_EQ(text("标题"), "");
    EXPECT_EQ(printing::state().公式列表, (std::vector<std::string>{"双倍", "[金额]*2"}));
    EXPECT_EQ(previewMessage(), "没有选择要进行打印的列！");
    click(over, "取消");
}

// A paper or orientation chosen in the preview rebuilds the report and comes back in the settings.
TEST_F(SettingsWindow, APaperChosenInThePreviewComesBackInTheSettings) {
    forms::Window& w = openSettings();
    headless::chooseComboItem(w, "纸张", "A4纸(210x297毫米)");
    click(w, "纸张方向0");
    headless::choosePage(w, "选择夹1", 1);
    headless::checkItem(w, "显示列表框", 0, true);
    expectPreviewWindows();
    click(w, "打印预览");
    auto* preview =
        dynamic_cast<forms::Window*>(forms::backend().findByHandle(printing::state().预览窗口句柄));
    ASSERT_TRUE(preview);
    headless::chooseComboItem(*preview, "纸张", "B5");
    headless::chooseComboItem(*preview, "方向", "横向");
    EXPECT_EQ(registry::readNumber("software\\打印设置\\纸张"), 5);
    EXPECT_EQ(registry::readNumber("software\\打印设置\\纸张方向"), 1);
    click(*preview, "关闭");

    openSettings();
    EXPECT_EQ(control<forms::ComboBox>("纸张").currentIndex(), 5);
    EXPECT_TRUE(control<forms::RadioButton>("纸张方向1").checked());
}

// The foremost window is the one the user is in, not the one opened last: with a preview left open,
// a click in the list brings the list to the front, and printing it again finds its columns.
TEST_F(SettingsWindow, WithAPreviewLeftOpenTheListInFrontIsPrinted) {
    ui.script.onWindow("列表窗口");
    list().window().show();
    forms::Window& w = openSettings();
    headless::choosePage(w, "选择夹1", 1);
    headless::checkItem(w, "显示列表框", 0, true);
    expectPreviewWindows();
    click(w, "打印预览");
    ASSERT_NE(printing::state().预览窗口句柄, 0);
    EXPECT_EQ(forms::backend().topLevelWindows().front().caption, "打印预览");

    headless::selectRow(list().window(), "列表", 0);
    EXPECT_EQ(forms::backend().topLevelWindows().front().caption, "列表窗口");
    openSettings();
    EXPECT_EQ(control<forms::CheckListBox>("显示列表框").count(), 3);
    EXPECT_EQ(control<forms::CheckListBox>("显示列表框").itemText(2), "金额");
}

// A library freed by the system may call no other library: the module's unload then leaves the open
// settings window to the process instead of destroying it with the module's values.
TEST_F(SettingsWindow, UnloadInsideTheLoaderLeavesTheOpenWindowAlone) {
    forms::Window& window = openSettings();
    printing::PrintSettingsController* controller = printing::state().settings.get();
    ASSERT_NE(controller, nullptr);
    module::unload(module::Unloading::insideLoader);
    EXPECT_FALSE(window.destroyed());
    EXPECT_EQ(printing::state().settings, nullptr); // the values of a module loaded anew
    // What the process would have kept, given back to the test.
    std::unique_ptr<printing::PrintSettingsController>(controller)->close();
}

} // namespace
} // namespace printing_test
