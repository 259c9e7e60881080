// The task centre on the headless backend with the real stand-in services: initialisation, the
// lists of the tree's nodes, paging, search, filter, toolbar commands and opening a row.
#include "base/CloseGuard.h"
#include "module/Entry.h"
#include "base/Module.h"
#include "base/State.h"
#include "suite/Suite.h"
#include "support/ModuleHarness.h"
#include "taskcentre/TaskCentreController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using headless::ScriptedObserver;
using testing_support::ModuleHarness;

constexpr const char* 树 = "树型框1";
constexpr const char* 列表 = "超级列表框_总列表";

// Employees 0002 (department 5) and 0012; 0112 exists to show that ",0112," does not hold "0012"
// nor ",112," the employee 12.
constexpr const char* people = R"(
INSERT INTO personnel_file (id, 员工编号, 姓名, 所属部门) VALUES
  (2, '0002', '王芳', '5'), (12, '0012', '孙悦', ''), (112, '0112', '钱多', '15');
REPLACE INTO suite_permissions (employee, menu, rights) VALUES ('0012', '0701', '01,');
)";

std::vector<HostInt> itemValues(forms::Window& w) {
    auto& list = w.get<forms::ListView>(列表);
    std::vector<HostInt> values;
    for (int row = 0; row < list.rowCount(); ++row)
        values.push_back(list.itemValue(row));
    return values;
}

// The rows a search for the text finds, fuzzy or exact, as the user starts it, in id order.
std::vector<HostInt> searchFor(forms::Window& w, const char* text, bool fuzzy) {
    if (w.get<forms::CheckBox>("选择框1").checked() != fuzzy) headless::click(w, "选择框1");
    headless::type(w, "编辑框_查询", text);
    headless::click(w, "超级按钮_查询");
    auto values = itemValues(w);
    std::sort(values.begin(), values.end());
    return values;
}

std::string text(forms::Window& w, const char* control) {
    return w.control(control).text();
}

class TaskCentre : public ModuleHarness {
  protected:
    void SetUp() override {
        ModuleHarness::SetUp();
        db->exec(people);
    }
    // A task addressed as given, with one assignment per (employee, state) pair.
    void task(int id, const std::string& departments, const std::string& persons, const std::string& title,
              const std::vector<std::pair<std::string, std::string>>& assignments = {}) {
        db->exec("INSERT INTO zg_rwnr (id, 发送人编号, 接收部门编号, 接收人编号, 创建时间, 发布时间, "
                 "生效日期, 终止日期, "
                 "任务标题, 任务内容) VALUES (" +
                 std::to_string(id) + ", '0001', '" + departments + "', '" + persons +
                 "', '2007-1-5 9:0:0', '2007-1-5 9:0:0', '2007-1-5', '2007-2-5', '" + title + "', '内容" +
                 title + "')");
        for (const auto& [employee, stateText] : assignments)
            db->exec("INSERT INTO zg_rwsp (职工编号, 任务编号, 是否查看, 任务状态) VALUES ('" + employee +
                     "', '" + std::to_string(id) + "', '假', '" + stateText + "')");
    }
    void run(const std::string& employee, ScriptedObserver::Script script) {
        EXPECT_EQ(openTaskCentre(employee, std::move(script)), 0);
    }
};

TEST_F(TaskCentre, OpensOnTheUnreadTasksWithOperatorDateCaptionAndRights) {
    task(1, "", ",0002,", "未读一", {{"0002", "未阅读"}});
    task(2, "", ",0002,", "已读", {{"0002", "未接受"}});
    suite::services().取服务器时间 = [](HostInt) { return std::string("2007-01-02 08:09:10"); };
    run("0002", [](forms::Window& w) {
        EXPECT_EQ(w.text(), "Quorvex企业管理系统 - 下发任务通知管理");
        auto& status = w.get<forms::StatusBar>("状态条1");
        EXPECT_EQ(status.partText(0), "操作员：   王芳");
        EXPECT_EQ(status.partText(2), "当前时间：  2007年1月2日");
        EXPECT_EQ(itemValues(w), std::vector<HostInt>{1});
        auto& toolbar = w.get<forms::ToolBar>("工具条");
        EXPECT_FALSE(toolbar.buttonVisible(0)) << "0002 may not issue tasks";
        EXPECT_TRUE(toolbar.buttonVisible(3));
        EXPECT_TRUE(toolbar.buttonVisible(4));
        EXPECT_EQ(text(w, "标签_页"), "1/1");
        EXPECT_EQ(text(w, "标签_行"), "1/1");
        headless::closeBox(w);
    });
    EXPECT_TRUE(module::state().当前权限.empty()) << "cleared when the window goes";
}

TEST_F(TaskCentre, NoPermissionForTheMenuShowsTheMessageAndCloses) {
    db->exec("DELETE FROM suite_permissions WHERE employee = '0012'");
    observer.answerNext(forms::IDOK);
    observer.onWindow("任务中心"); // never shown: the window closes during its creation
    const std::string employee = "0012";
    EXPECT_EQ(module::外部接口_下发任务(db->handle(), employee.c_str(), "0701"), 0);
    EXPECT_EQ(messages(), std::vector<std::string>{"001_1000_00056"});
    observer.finish();
    observer.takeFailures();
}

TEST_F(TaskCentre, EachStateNodeListsTheTasksOfThatState) {
    const std::vector<std::pair<const char*, const char*>> nodes{
        {"未阅读任务", "未阅读"}, {"未接受任务", "未接受"}, {"未完成任务", "未完成"},
        {"待审核任务", "待审核"}, {"已完成任务", "已完成"}, {"拒绝中任务", "拒绝中"},
        {"已拒绝任务", "已拒绝"}, {"被终止任务", "被终止"}};
    int id = 10;
    for (const auto& [node, stateText] : nodes)
        task(id++, "", ",0002,", node, {{"0002", stateText}, {"0012", "未阅读"}});
    run("0002", [&](forms::Window& w) {
        int expected = 10;
        for (const auto& [node, stateText] : nodes) {
            headless::selectTreeNode(w, 树, std::string("任务管理面板/我的任务/") + node);
            EXPECT_EQ(itemValues(w), std::vector<HostInt>{expected}) << node;
            EXPECT_EQ(module::state().任务分组, expected - 8) << node;
            ++expected;
        }
        headless::closeBox(w);
    });
}

TEST_F(TaskCentre, EmptyGroupShowsNoRowAndAnEmptyPager) {
    task(1, "", ",0002,", "未读", {{"0002", "未阅读"}});
    run("0002", [](forms::Window& w) {
        headless::selectTreeNode(w, 树, "任务管理面板/我的任务/已拒绝任务");
        EXPECT_TRUE(itemValues(w).empty());
        EXPECT_EQ(text(w, "标签_页"), "0/0");
        auto& jump = w.get<forms::ComboBox>("组合框_跳到");
        ASSERT_EQ(jump.count(), 1);
        EXPECT_EQ(jump.itemText(0), "0");
        headless::chooseComboItem(w, "组合框_跳到", "0"); // does nothing
        headless::selectTreeNode(w, 树, "任务管理面板");
        EXPECT_EQ(text(w, "标签_行"), "0/0");
        headless::closeBox(w);
    });
}

TEST_F(TaskCentre, MyTasksListsDepartmentAndPersonalTasksOnceAndMatchesWholeElements) {
    task(1, ",5,", "", "部门的");
    task(2, "", ",0002,", "个人的");
    task(3, ",5,", ",0002,", "两者");
    task(4, ",15,", ",0112,", "别人的");
    task(5, ",55,", ",00021,", "相近的");
    run("0002", [](forms::Window& w) {
        headless::selectTreeNode(w, 树, "任务管理面板/我的任务");
        auto values = itemValues(w);
        std::sort(values.begin(), values.end());
        EXPECT_EQ(values, (std::vector<HostInt>{1, 2, 3}));
        headless::closeBox(w);
    });
}

TEST_F(TaskCentre, UserWithoutDepartmentSeesHisPersonalTasks) {
    task(1, ",,", ",0012,", "给孙悦");
    task(2, ",15,", "", "部门15");
    run("0012", [](forms::Window& w) {
        EXPECT_EQ(module::state().当前部门编号, "$");
        headless::selectTreeNode(w, 树, "任务管理面板/我的任务");
        EXPECT_EQ(itemValues(w), std::vector<HostInt>{1});
        headless::closeBox(w);
    });
}

TEST_F(TaskCentre, PagesThroughFortyFiveRows) {
    for (int id = 1; id <= 45; ++id)
        task(id, "", ",0002,", "任务" + std::to_string(id), {{"0002", "未阅读"}});
    run("0002", [](forms::Window& w) {
        EXPECT_EQ(itemValues(w).size(), 20u);
        EXPECT_EQ(text(w, "标签_页"), "1/3");
        EXPECT_EQ(text(w, "标签_行"), "20/45");
        EXPECT_FALSE(w.control("超级按钮_首页").enabled());
        EXPECT_FALSE(w.control("超级按钮_上页").enabled());
        EXPECT_TRUE(w.control("超级按钮_下页").enabled());
        headless::chooseComboItem(w, "组合框_跳到", "2");
        EXPECT_EQ(text(w, "标签_页"), "2/3");
        for (const char* b : {"超级按钮_首页", "超级按钮_上页", "超级按钮_下页", "超级按钮_尾页"})
            EXPECT_TRUE(w.control(b).enabled()) << b;
        headless::click(w, "超级按钮_尾页");
        EXPECT_EQ(text(w, "标签_页"), "3/3");
        EXPECT_EQ(text(w, "标签_行"), "5/45");
        EXPECT_FALSE(w.control("超级按钮_尾页").enabled());
        EXPECT_FALSE(w.control("超级按钮_下页").enabled());
        headless::click(w, "超级按钮_上页");
        EXPECT_EQ(text(w, "标签_页"), "2/3");
        headless::click(w, "超级按钮_首页");
        EXPECT_EQ(text(w, "标签_页"), "1/3");
        headless::closeBox(w);
    });
}

TEST_F(TaskCentre, LetterFoldersListTheUsersLetters) {
    db->exec(
        R"(INSERT INTO zg_rwxj (编号, 发送人编号, 接收人编号, 时间, 任务编号, 发布状态, 信件标题, 信件内容, 信件类型) VALUES
      (1, '0002', '0001', '2007-1-5 9:5:7', '1', '已发送', '任务汇报：一', '', '任务汇报'),
      (2, '0002', '0001', '2007-1-5 9:5:7', '1', '未发送', '草稿', '', '任务汇报'),
      (3, '0001', '0002', '2007-1-5 9:5:7', '1', '已发送', '汇报回复：一', '', '汇报回复'),
      (4, '0001', '0002', '2007-1-5 9:5:7', '1', '未发送', '别人的草稿', '', '汇报回复'))");
    run("0002", [](forms::Window& w) {
        const std::vector<std::tuple<const char*, HostInt, module::LetterMode>> folders{
            {"发送的文件", 1, module::LetterMode::sent},
            {"草稿的文件", 2, module::LetterMode::drafts},
            {"收到的文件", 3, module::LetterMode::received}};
        for (const auto& [folder, id, mode] : folders) {
            headless::selectTreeNode(w, 树, std::string("任务管理面板/我的文档/") + folder);
            EXPECT_EQ(itemValues(w), std::vector<HostInt>{id}) << folder;
            EXPECT_EQ(module::state().信件窗口模式, mode);
            EXPECT_EQ(module::state().列表类型, module::ListKind::letters);
        }
        headless::closeBox(w);
    });
}

TEST_F(TaskCentre, SearchMatchesTheTextLiterally) {
    task(1, "", ",0002,", "完成50%的报告");
    task(2, "", ",0002,", "完成500份");
    task(3, ",5,", "", "报告");
    task(4, "", ",0012,", "报告");
    task(5, "", ",0002,", "a_b");
    task(6, "", ",0002,", "axb");
    run("0002", [](forms::Window& w) {
        auto search = [&](const char* text, bool fuzzy) { return searchFor(w, text, fuzzy); };
        EXPECT_EQ(search("报告", true), (std::vector<HostInt>{1, 3}));
        EXPECT_EQ(search("报告", false), (std::vector<HostInt>{3}));
        EXPECT_EQ(search("50%", true), (std::vector<HostInt>{1}));
        EXPECT_EQ(search("a_b", true), (std::vector<HostInt>{5}));
        EXPECT_EQ(search("它's \\", true), (std::vector<HostInt>{}));
        EXPECT_EQ(w.get<forms::TreeView>(树).selectedNode(), -1);
        headless::clickToolButton(w, "工具条", "刷新列表");
        EXPECT_TRUE(itemValues(w).empty()) << "no node selected after a search";
        headless::closeBox(w);
    });
}

// The exact search compares exactly, on tables of every character set the suite's databases have:
// not the case, the trailing blanks or the full-width forms that the text columns' collation folds;
// the fuzzy search keeps ignoring case.
class TaskCentreOnTables : public TaskCentre, public ::testing::WithParamInterface<const char*> {
  protected:
    TaskCentreOnTables() { tables = GetParam(); }
};

TEST_P(TaskCentreOnTables, ExactSearchComparesExactlyAndFuzzySearchIgnoresCase) {
    task(1, "", ",0002,", "Report");
    task(2, "", ",0002,", "report");
    task(3, "", ",0002,", "Report ");
    task(4, "", ",0002,", "Ｒｅｐｏｒｔ");
    task(5, ",5,", "", "报告");
    run("0002", [](forms::Window& w) {
        auto search = [&](const char* text, bool fuzzy) { return searchFor(w, text, fuzzy); };
        EXPECT_EQ(search("Report", false), (std::vector<HostInt>{1}));
        EXPECT_EQ(search("report", false), (std::vector<HostInt>{2}));
        EXPECT_EQ(search("Report ", false), (std::vector<HostInt>{3}));
        EXPECT_EQ(search("Ｒｅｐｏｒｔ", false), (std::vector<HostInt>{4}));
        EXPECT_EQ(search("内容报告", false), (std::vector<HostInt>{5})); // the content, exactly
        EXPECT_EQ(text(w, "标签_页"), "1/1");
        // Whether the full-width forms match as well is the collation's choice.
        const auto fuzzy = search("REPORT", true), halfWidth = std::vector<HostInt>{1, 2, 3};
        EXPECT_TRUE(std::includes(fuzzy.begin(), fuzzy.end(), halfWidth.begin(), halfWidth.end()));
        headless::closeBox(w);
    });
}

INSTANTIATE_TEST_SUITE_P(CharacterSets, TaskCentreOnTables, ::testing::Values("utf8mb4", "utf8mb3", "gbk"));

// Leaving a list of three pages for a node without a list, or refreshing after a search, leaves no
// page to turn to.
TEST_F(TaskCentre, LeavingAListEmptiesItsPager) {
    for (int id = 1; id <= 45; ++id)
        task(id, "", ",0002,", "任务" + std::to_string(id), {{"0002", "未阅读"}});
    run("0002", [](forms::Window& w) {
        auto expectEmptyPager = [&](const std::string& after) {
            for (const char* b : {"超级按钮_首页", "超级按钮_上页", "超级按钮_下页", "超级按钮_尾页"})
                EXPECT_FALSE(w.control(b).enabled()) << b << " after " << after;
            EXPECT_EQ(text(w, "标签_页"), "0/0") << after;
            EXPECT_EQ(text(w, "标签_行"), "0/0") << after;
            auto& jump = w.get<forms::ComboBox>("组合框_跳到");
            ASSERT_EQ(jump.count(), 1) << after;
            EXPECT_EQ(jump.itemText(jump.currentIndex()), "0") << after;
            EXPECT_TRUE(itemValues(w).empty()) << after;
        };
        for (const char* node : {"任务管理面板", "任务管理面板/我的文档"}) {
            headless::selectTreeNode(w, 树, "任务管理面板/我的任务/未阅读任务");
            headless::chooseComboItem(w, "组合框_跳到", "2");
            ASSERT_TRUE(w.control("超级按钮_下页").enabled());
            headless::selectTreeNode(w, 树, node);
            expectEmptyPager(node);
        }
        headless::click(w, "选择框1"); // fuzzy
        headless::type(w, "编辑框_查询", "任务");
        headless::click(w, "超级按钮_查询");
        ASSERT_EQ(text(w, "标签_页"), "1/3");
        headless::clickToolButton(w, "工具条", "刷新列表");
        expectEmptyPager("刷新列表 after a search");
        headless::closeBox(w);
    });
}

// On a database not yet given the recipient index, the lists read the id lists themselves: the same
// tasks, and one line in the log however often the window opens.
TEST_F(TaskCentre, WithoutTheRecipientIndexTheListsReadTheIdListsAndSaySoOnce) {
    task(1, ",5,", "", "部门的报告");
    task(2, "", ",0002,", "个人的报告");
    task(3, ",15,", ",0112,", "别人的报告");
    db->exec("DROP TABLE zg_rwnr_recipients");
    testing::internal::CaptureStderr();
    for (int opening = 0; opening < 2; ++opening)
        run("0002", [](forms::Window& w) {
            headless::selectTreeNode(w, 树, "任务管理面板/我的任务");
            auto values = itemValues(w);
            std::sort(values.begin(), values.end());
            EXPECT_EQ(values, (std::vector<HostInt>{1, 2}));
            if (!w.get<forms::CheckBox>("选择框1").checked()) headless::click(w, "选择框1");
            headless::type(w, "编辑框_查询", "报告");
            headless::click(w, "超级按钮_查询");
            EXPECT_EQ(itemValues(w).size(), 2u);
            headless::closeBox(w);
        });
    const std::string log = testing::internal::GetCapturedStderr();
    const auto first = log.find("recipient index");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("recipient index", first + 1), std::string::npos) << log;
}

TEST_F(TaskCentre, FilterChoosesTheSchemeOrChangesNothingWhenCancelled) {
    task(1, "", ",0002,", "未读", {{"0002", "未阅读"}});
    observer.answerDialog("筛选", "");
    observer.answerDialog("筛选", "007_006_02");
    run("0002", [](forms::Window& w) {
        const std::string before = module::state().任务列表方案编号;
        headless::click(w, "超级按钮_筛选");
        EXPECT_EQ(module::state().任务列表方案编号, before);
        headless::click(w, "超级按钮_筛选");
        auto& list = w.get<forms::ListView>(列表);
        ASSERT_GT(list.columnCount(), 0);
        EXPECT_EQ(list.columnTitle(0), "标题");
        headless::closeBox(w);
    });
}

TEST_F(TaskCentre, SelectsThePendingRowOnce) {
    for (int id = 1; id <= 3; ++id)
        task(id, "", ",0002,", "任务" + std::to_string(id), {{"0002", "未阅读"}});
    observer.onWindow("任务中心", [](forms::Window& w) {
        auto& list = w.get<forms::ListView>(列表);
        ASSERT_GE(list.currentRow(), 0);
        EXPECT_EQ(list.itemValue(list.currentRow()), 2);
        EXPECT_EQ(module::state().待选中编号, 0);
        headless::closeBox(w);
    });
    EXPECT_EQ(module::外部接口_显示并选中(db->handle(), "0002", "0701", 2), 0);
}

TEST_F(TaskCentre, ClosingIsRefusedWhileAListLoads) {
    task(1, "", ",0002,", "未读", {{"0002", "未阅读"}});
    forms::Window* centre = nullptr;
    bool destroyedDuringLoad = true;
    auto fill = suite::services().刷新超表;
    suite::services().刷新超表 = [&](HostInt c, HostInt list, const std::string& s, const std::string& q,
                                     int f, int p, const std::string& e) {
        if (centre) {
            headless::closeBox(*centre);
            destroyedDuringLoad = centre->destroyed();
        }
        return fill(c, list, s, q, f, p, e);
    };
    run("0002", [&](forms::Window& w) {
        centre = &w;
        headless::selectTreeNode(w, 树, "任务管理面板/我的任务");
        EXPECT_FALSE(destroyedDuringLoad);
        centre = nullptr;
        headless::closeBox(w);
        EXPECT_TRUE(w.destroyed());
    });
}

TEST_F(TaskCentre, SplitterMovesWithinItsBoundsAndKeepsItsFraction) {
    run("0002", [](forms::Window& w) {
        const int W = w.clientWidth();
        headless::dragSplitter(w, "分隔条_纵向", -40);
        EXPECT_EQ(w.control(树).rect().width, 0);
        EXPECT_EQ(w.control(列表).rect().left, 5);
        headless::dragSplitter(w, "分隔条_纵向", W);
        EXPECT_EQ(w.control("分隔条_纵向").rect().left, W - 200);
        headless::dragSplitter(w, "分隔条_纵向", 300);
        EXPECT_FLOAT_EQ(module::state().分隔条比例, std::round(300.0f / W * 100) / 100);
        w.resize(1206, 900);
        const int wide = w.clientWidth();
        EXPECT_EQ(w.control("分隔条_纵向").rect().left, int(wide * module::state().分隔条比例));
        headless::closeBox(w);
    });
}

TEST_F(TaskCentre, SplitterStaysWhenTheSettingSaysSo) {
    db->exec("REPLACE INTO suite_configuration (config_group, config_key, value) VALUES ('010', "
             "'分隔条是否移动', ' 0 ')");
    run("0002", [](forms::Window& w) {
        const forms::Rect tree = w.control(树).rect();
        headless::dragSplitter(w, "分隔条_纵向", 300);
        EXPECT_EQ(w.control(树).rect(), tree);
        headless::closeBox(w);
    });
}

TEST_F(TaskCentre, NarrowWindowPushesThePagerToTheListAndAShortOneHidesIt) {
    run("0002", [](forms::Window& w) {
        w.resize(400, 600);
        EXPECT_EQ(w.control("外形框_外形").rect().left, w.control(列表).rect().left);
        w.resize(800, 200);
        EXPECT_FALSE(w.control("外形框_外形").visible());
        headless::closeBox(w);
    });
}

TEST_F(TaskCentre, OpeningADepartmentTaskCreatesTheAssignmentAndLogsTheLookup) {
    task(7, ",5,", "", "部门任务");
    run("0002", [this](forms::Window& w) {
        observer.onWindow("任务查阅", [](forms::Window& review) { headless::closeBox(review); });
        headless::selectTreeNode(w, 树, "任务管理面板/我的任务");
        headless::doubleClickRow(w, 列表, 0);
        EXPECT_EQ(module::state().当前任务编号, 7);
        EXPECT_EQ(module::state().当前任务状态, "未阅读");
        headless::closeBox(w);
    });
    EXPECT_EQ(
        db->scalar(
            "SELECT CONCAT(是否查看, 任务状态) FROM zg_rwsp WHERE 职工编号 = '0002' AND 任务编号 = '7'"),
        "真未接受");
    EXPECT_EQ(db->scalar("SELECT logged_statement FROM suite_operation_log WHERE operation = '00007'"),
              "zg_rwsp|SELECT 任务状态 FROM zg_rwsp WHERE 职工编号 = '0002' AND 任务编号 = '7'");
}

TEST_F(TaskCentre, ExitAndMissingRightsOnTheToolbar) {
    observer.answerNext(forms::IDOK);
    run("0002", [](forms::Window& w) {
        // 0002 lacks "02": the command refuses even if it is reached
        module::controllers().任务中心->执行工具条命令(0);
        headless::clickToolButton(w, "工具条", "退出");
        EXPECT_TRUE(w.destroyed());
    });
    EXPECT_EQ(messages(), std::vector<std::string>{"001_1000_00057"});
}

} // namespace
