// Services that talk to the user: coded messages, the dependency check, about and help, the filter
// and the personnel picker, on the headless backend.
#include "SuiteFixture.h"

#include "headless/TestUi.h"

namespace {

using forms::IDNO;
using forms::IDOK;
using forms::IDYES;

class DialogsTest : public SuiteTest {
  protected:
    const forms::MessageBoxInfo& lastBox() {
        static const forms::MessageBoxInfo none;
        return ui.script.messageBoxes().empty() ? none : ui.script.messageBoxes().back();
    }
    headless::TestUi ui;
};

TEST_F(DialogsTest, CodedMessagesShowTheirTextAndKind) {
    struct Case {
        const char* code;
        const char* extra;
        int userAnswer;
        int result;
        const char* text;
        forms::Icon icon;
    };
    const Case cases[] = {
        {"001_007_00016", "", IDYES, 5, "确定接受该任务吗？接受后请按时完成。", forms::Icon::Question},
        {"001_007_00016", "", IDNO, 0, "确定接受该任务吗？接受后请按时完成。", forms::Icon::Question},
        {"001_007_00018", "执行SQL语句失败", IDOK, IDOK, "接受任务失败：执行SQL语句失败", forms::Icon::Error},
        {"001_1000_00057", "", IDOK, IDOK, "您没有执行该操作的权限！", forms::Icon::Warning},
        {"001_007_00019", "", IDOK, IDOK, "您已接受该任务！", forms::Icon::Information},
        {"001_007_99999", "", IDOK, 0, "提示信息 001_007_99999 未定义。", forms::Icon::Warning},
    };
    for (const Case& c : cases) {
        ui.script.answerNext(c.userAnswer);
        EXPECT_EQ(services().信息框(conn(), c.code, c.extra), c.result) << c.code;
        EXPECT_EQ(lastBox().text, c.text);
        EXPECT_EQ(lastBox().icon, c.icon) << c.code;
        EXPECT_EQ(lastBox().buttons,
                  c.icon == forms::Icon::Question ? forms::Buttons::YesNo : forms::Buttons::Ok);
    }
}

TEST_F(DialogsTest, VersionCheckReadsEachRequiredLibrary) {
    const std::string required =
        "skin_colors.dll,2.0.00.06.1127,至少\r\nBASE_SERVICES.dll,2.0.00.06.1127,至少\r\n"
        "message_alerts.dll,2.0.00.06.1201,至少\r\nmedia_manager.dll,2.0.0.6.1127,至少\r\n"
        "help_viewer,2.0.00.06.1127,至少";
    EXPECT_EQ(services().版本需求检查(conn(), required), 1);
    EXPECT_TRUE(ui.script.messageBoxes().empty());

    struct Case {
        const char* requirement;
        const char* said;
    };
    for (const Case& c :
         {Case{"picker.dll,2.0.00.06.1128,至少", "picker.dll：版本 2.0.00.06.1127 低于要求的 2.0.00.06.1128"},
          Case{"message_alerts.dll,2.0.00.07.0101,至少", "message_alerts.dll：版本 2.0.00.06.1201"},
          Case{"media_player.dll,2.0.00.06.1127,至少", "media_player.dll：找不到该模块"},
          Case{"picker.dll,2.0.x,至少", "无法识别的版本需求：picker.dll,2.0.x,至少"}}) {
        ui.script.answerNext(IDOK, c.said);
        EXPECT_EQ(services().版本需求检查(conn(), required + "\r\n" + c.requirement), 0) << c.requirement;
    }
}

TEST_F(DialogsTest, AboutAndHelpShowTheirBoxes) {
    ui.script.answerNext(IDOK, "Quorvex企业管理系统 - 下发任务通知管理\n\n版本：2.0.00.07.0122");
    services().关于(conn(), "Quorvex企业管理系统 - 下发任务通知管理", "2.0.00.07.0122");
    ui.script.answerNext(IDOK, "下发任务：");
    services().帮助(conn(), "0001", "0701", "007");
    ui.script.answerNext(IDOK, "暂无模块 099 的帮助信息。");
    services().帮助(conn(), "0001", "0701", "099");
}

TEST_F(DialogsTest, TheChosenSchemeBecomesTheUsersDefault) {
    const std::string base = "SELECT * FROM zg_rwnr";
    EXPECT_EQ(services().取默认方案编号(conn(), "007_006", "0001"), "007_006_01");

    ui.script.onWindow("筛选", [](forms::Window& w) { headless::click(w, "cancel"); });
    EXPECT_EQ(services().筛选(conn(), "007_006", "0001", base), "");

    ui.script.onWindow("筛选", [](forms::Window& w) {
        auto& list = w.get<forms::ListView>("schemes");
        ASSERT_EQ(list.rowCount(), 2);
        EXPECT_EQ(list.currentRow(), 0); // the current default
        headless::selectRow(w, "schemes", 1);
        headless::click(w, "ok");
    });
    EXPECT_EQ(services().筛选(conn(), "007_006", "0001", base), "007_006_02");
    EXPECT_EQ(services().取默认方案编号(conn(), "007_006", "0001"), "007_006_02");
    EXPECT_EQ(services().取默认方案编号(conn(), "007_006", "0002"), "007_006_01");

    // An answer given in the user's place; a scheme of another list is no choice.
    ui.script.answerDialog("筛选", "007_006_01");
    EXPECT_EQ(services().筛选(conn(), "007_006", "0001", base), "007_006_01");
    ui.script.answerDialog("筛选", "007_002_01");
    EXPECT_EQ(services().筛选(conn(), "007_006", "0001", base), "");
    EXPECT_EQ(services().取默认方案编号(conn(), "007_006", "0001"), "007_006_01");
}

class PickerTest : public DialogsTest {
  protected:
    PickerTest() {
        db.exec("INSERT INTO personmanage_sort (id, 类别编号, 类别名称, 上级编号, 分类项) VALUES "
                "(1, '01', '总公司', '0', 'bm'), (2, '0101', '华东分公司', '01', 'bm'), "
                "(3, '010101', '销售部', '0101', 'bm'), (4, '02', '财务部', '0', 'bm'), (5, '03', '职称', "
                "'0', 'zc');"
                "INSERT INTO personnel_file (id, 员工编号, 姓名, 所属部门) VALUES "
                "(1, '0001', '张三', '01'), (2, '0002', '李四', '0101'), (3, '0003', '王五', '010101')");
    }
    std::string pick(const std::string& preselection, const std::string& title, int departments) {
        return services().添加人员(conn(), preselection, "", "", "0001", 1, 0, title, "bm", departments);
    }
};

TEST_F(PickerTest, DepartmentsAreChosenInTheirTree) {
    ui.script.onWindow("选择部门", [](forms::Window& w) {
        auto& tree = w.get<forms::TreeView>("tree");
        ASSERT_EQ(tree.nodeCount(), 4); // the other kind is no department
        EXPECT_EQ(tree.nodeText(tree.parentOf(tree.nodeAt(2))), "华东分公司");
        EXPECT_TRUE(tree.nodeChecked(tree.nodeAt(1))); // preselected
        headless::checkTreeNode(w, "tree", "总公司/华东分公司/销售部", true);
        headless::checkTreeNode(w, "tree", "财务部", true);
        headless::click(w, "ok");
    });
    EXPECT_EQ(pick("2,", "选择部门", 1), "2,3,4,");

    ui.script.onWindow("选择部门", [](forms::Window& w) { headless::click(w, "cancel"); });
    EXPECT_EQ(pick("2,", "选择部门", 1), "");
}

TEST_F(PickerTest, PersonsKeepTheirTicksWhileSearching) {
    ui.script.onWindow("选择人员", [](forms::Window& w) {
        auto& list = w.get<forms::ListView>("list");
        ASSERT_EQ(list.rowCount(), 3);
        EXPECT_TRUE(list.rowChecked(0)); // preselected by personnel id
        headless::type(w, "search", "王");
        ASSERT_EQ(list.rowCount(), 1);
        headless::checkRow(w, "list", 0, true);
        headless::type(w, "search", "");
        EXPECT_TRUE(list.rowChecked(0) && list.rowChecked(2));
        headless::click(w, "ok");
    });
    EXPECT_EQ(pick("1,", "选择人员", 0), "0001,0003,");

    ui.script.answerDialog("添加人员", "0002,");
    EXPECT_EQ(pick("", "选择人员", 0), "0002,");
}

} // namespace
