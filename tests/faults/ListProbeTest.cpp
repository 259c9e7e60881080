// Every list the user reads, read with the connection lost before the action, lost while the Nth
// result set of the action is read, and with the Nth result set failing while the connection lives,
// for N = 1, 2, ... until the action runs untouched. A list that could not be read is never shown
// as an empty one: the user is told (a box), the pager says it could not load, or the status line
// says why. Each action and probe prints a row of what the user saw.
#include "ClientProbes.h"
#include "ScriptedWindows.h"
#include "base/State.h"
#include "module/Entry.h"
#include "store/Text.h"
#include "support/ModuleHarness.h"

#include <cstdio>
#include <functional>
#include <map>
#include <mysql.h>

namespace {

using forms::Window;
using Scripts = fault_tests::WindowScripts;

constexpr const char* 树 = "树型框1";
constexpr const char* 总列表 = "超级列表框_总列表";

// 45 tasks of 0001 for 0002, 44 unread (three pages) and one 未完成, the first also for 0003, and a
// letter to 0002.
void seed(testing_support::TestDatabase& db) {
    db.exec("INSERT INTO personnel_file (id, 员工编号, 姓名, 所属部门) VALUES (1, '0001', '李明', '1'), "
            "(2, '0002', '王芳', '5'), (3, '0003', '赵强', '5')");
    for (int id = 1; id <= 45; ++id)
        db.exec(
            "INSERT INTO zg_rwnr (id, 发送人编号, 接收部门编号, 接收人编号, 创建时间, 发布时间, 生效日期, "
            "终止日期, 任务标题, 任务内容) VALUES (" +
            std::to_string(id) +
            ", '0001', '', ',0002,0003,', '2030-1-5 9:0:0', '2030-1-5 9:0:0', '2030-1-5', '2030-2-5', "
            "'任务" +
            std::to_string(id) + "', '内容')");
    db.exec(
        "INSERT INTO zg_rwsp (职工编号, 任务编号, 是否查看, 任务状态) SELECT '0002', id, '假', '未阅读' FROM "
        "zg_rwnr");
    db.exec("UPDATE zg_rwsp SET 任务状态 = '未完成' WHERE 任务编号 = '45'");
    db.exec(
        "INSERT INTO zg_rwsp (职工编号, 任务编号, 是否查看, 任务状态) VALUES ('0003', '1', '真', '未完成')");
    db.exec("INSERT INTO zg_rwxj (发送人编号, 接收人编号, 时间, 任务编号, 发布状态, 信件标题, 信件内容, "
            "信件类型) "
            "VALUES ('0001', '0002', '2030-1-6 9:0:0', '1', '已发送', '任务汇报回复：好', '好', '汇报回复')");
}

enum class Probe { serverGone, lostMidFetch, failingResult };
constexpr const char* probeNames[] = {"server gone before", "lost mid-fetch", "result set fails"};

// What the user sees after the action: the rows of the list it reads, and whether anything says
// that it could not be read.
struct Seen {
    int rows = 0;
    bool said = false;
};

// One action of a user in the task centre: what leads there untouched, then the action itself,
// which reports what the user sees.
struct Action {
    const char* name;
    const char* employee;
    std::function<Seen(Window& centre, Scripts& windows)> act;
};

class ListProbe : public testing_support::ModuleHarness, public fault_tests::ScriptedWindows {
  protected:
    void SetUp() override {
        ModuleHarness::SetUp();
        seed(*db);
        forms::backend().setObserver(this);
    }
    void TearDown() override {
        probes::disarm();
        forms::backend().setObserver(&outsideTransactions);
        ModuleHarness::TearDown();
    }

    // Every box is answered.
    std::optional<int> messageBox(const forms::MessageBoxInfo&) override {
        ++boxes_;
        return forms::IDOK;
    }
    // The row's context menu offers the history.
    std::optional<std::string> dialog(std::string_view name, std::string_view) override {
        return name == "popup menu" ? std::optional<std::string>("查看任务历史") : std::nullopt;
    }

    struct Run {
        Seen seen;
        bool struck = false;
        bool boxed = false; // a message box (the suite's or the module's) appeared during the action
    };

    // One run on a fresh connection, the probe armed for the Nth result set (none for n = 0).
    Run runOnce(const Action& a, Probe probe, int n) {
        st_mysql* conn = db->openConnection();
        Run run;
        scripts.clear();
        scripts["任务中心"] = [&](Window& w) {
            const int boxes = boxes_;
            if (n == 1 && probe == Probe::serverGone)
                db->exec("KILL CONNECTION " + std::to_string(mysql_thread_id(conn)));
            if (n > 0 && probe == Probe::lostMidFetch) probes::arm(conn, probes::Probe::lostMidFetch, n);
            if (n > 0 && probe == Probe::failingResult) probes::arm(conn, probes::Probe::failingResult, n);
            run.seen = a.act(w, scripts);
            run.struck = probe == Probe::serverGone ? n == 1 : probes::struck();
            probes::disarm();
            run.boxed = boxes_ > boxes;
        };
        const std::string employee = *text::utf8ToGbk(a.employee);
        module::外部接口_下发任务(reinterpret_cast<HostInt>(conn), employee.c_str(), "0701");
        mysql_close(conn);
        return run;
    }

    int boxes_ = 0;
};

// What the task centre's list shows, and whether its pager or status line says it could not load.
Seen centreList(Window& w) {
    return {w.get<forms::ListView>(总列表).rowCount(),
            w.control("标签_页").text() == "未能载入" ||
                w.get<forms::StatusBar>("状态条1").partText(1).starts_with("列表未能载入")};
}

// The management window's lists, read in its own script.
Seen managementList(Window& centre, Scripts& windows, const char* list, bool selectTask) {
    Seen seen;
    windows["下发任务管理"] = [&seen, list, selectTask](Window& w) {
        if (selectTask && w.get<forms::ListView>("超级列表框_列表").rowCount() > 0)
            headless::selectRow(w, "超级列表框_列表", 0);
        seen.rows = w.get<forms::ListView>(list).rowCount();
    };
    headless::clickToolButton(centre, "工具条", "下发任务");
    return seen;
}

std::vector<Action> actions() {
    const auto node = [](const char* path) {
        return [path](Window& w, Scripts&) {
            headless::selectTreeNode(w, 树, path);
            return centreList(w);
        };
    };
    return {
        {"folder 未完成任务", "0002", node("任务管理面板/我的任务/未完成任务")},
        {"folder 收到的文件", "0002", node("任务管理面板/我的文档/收到的文件")},
        {"next page", "0002",
         [](Window& w, Scripts&) {
             headless::click(w, "超级按钮_下页");
             return centreList(w);
         }},
        {"search", "0002",
         [](Window& w, Scripts&) {
             headless::type(w, "编辑框_查询", "任务");
             if (!w.get<forms::CheckBox>("选择框1").checked()) headless::click(w, "选择框1");
             headless::click(w, "超级按钮_查询");
             return centreList(w);
         }},
        {"刷新列表", "0002",
         [](Window& w, Scripts&) {
             headless::clickToolButton(w, "工具条", "刷新列表");
             return centreList(w);
         }},
        {"issued tasks window opens", "0001",
         [](Window& w, Scripts& s) { return managementList(w, s, "超级列表框_列表", false); }},
        {"issued task selected", "0001",
         [](Window& w, Scripts& s) { return managementList(w, s, "超级列表框_审批", true); }},
        {"assignment history", "0001",
         [](Window& w, Scripts& s) {
             Seen seen;
             s["任务历史"] = [&seen](Window& history) {
                 seen.rows = history.get<forms::ListView>("超级列表框_历史").rowCount();
             };
             s["下发任务管理"] = [](Window& m) {
                 if (m.get<forms::ListView>("超级列表框_列表").rowCount() == 0) return;
                 headless::selectRow(m, "超级列表框_列表", 0);
                 if (m.get<forms::ListView>("超级列表框_审批").rowCount() == 0) return;
                 headless::rightClick(m, "超级列表框_审批", 0);
             };
             headless::clickToolButton(w, "工具条", "下发任务");
             return seen;
         }},
        {"open a received letter", "0002",
         [](Window& w, Scripts& s) {
             Seen seen;
             s["任务信件"] = [&seen](Window& letter) {
                 seen.rows = letter.get<forms::Edit>("编辑框_内容").text().empty() ? 0 : 1;
             };
             headless::selectTreeNode(w, 树, "任务管理面板/我的文档/收到的文件");
             if (w.get<forms::ListView>(总列表).rowCount() == 0) return centreList(w);
             headless::doubleClickRow(w, 总列表, 0);
             return seen;
         }},
        {"open a task", "0002",
         [](Window& w, Scripts& s) {
             Seen seen;
             s["任务查阅"] = [&seen](Window& review) {
                 seen.rows = review.get<forms::Edit>("编辑框_标题").text().empty() ? 0 : 1;
             };
             headless::doubleClickRow(w, 总列表, 0);
             return seen;
         }},
    };
}

class ListProbeAction : public ListProbe, public ::testing::WithParamInterface<int> {};

TEST_P(ListProbeAction, NeverShowsAnUnreadListAsEmpty) {
    const Action a = actions()[GetParam()];
    const Run clean = runOnce(a, Probe::serverGone, 0);
    ASSERT_GT(clean.seen.rows, 0) << a.name << ": the untouched action shows nothing";
    for (const Probe probe : {Probe::serverGone, Probe::lostMidFetch, Probe::failingResult}) {
        int runs = 0, shown = 0, told = 0, silentEmpty = 0;
        for (int n = 1; n < 100; ++n) {
            const Run r = runOnce(a, probe, n);
            if (!r.struck) {
                EXPECT_EQ(r.seen.rows, clean.seen.rows) << a.name << ": the untouched run differs";
                break;
            }
            ++runs;
            if (r.seen.rows == clean.seen.rows)
                ++shown;
            else if (r.boxed || r.seen.said)
                ++told;
            else
                ++silentEmpty;
            EXPECT_TRUE(r.seen.rows == clean.seen.rows || r.boxed || r.seen.said)
                << a.name << ", " << probeNames[int(probe)] << " " << n << ": " << r.seen.rows
                << " rows and nothing said";
        }
        std::printf("probe | %-42s | %-20s | runs %3d | list shown %3d | told it could not be read %3d | "
                    "silent empty list %d\n",
                    a.name, probeNames[int(probe)], runs, shown, told, silentEmpty);
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, ListProbeAction, ::testing::Range(0, 10));

} // namespace
