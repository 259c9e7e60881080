// Every statement the task centre hands the suite's list, count and filter services, read by a
// service that appends a condition of its own to the statement, orders by a scheme column, limits
// and counts by wrapping: each list shows what the stand-in's own way shows and the condition keeps.
// The statements must be one SELECT with one WHERE condition for that to hold, through the recipient
// index and through the id lists. (Linux only: the switch is an environment variable the stand-ins
// read, which a Windows test cannot set for the DLLs' own runtime.)
#include "base/State.h"
#include "suite/Suite.h"
#include "support/ModuleHarness.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using testing_support::ModuleHarness;

constexpr const char* 树 = "树型框1";
constexpr const char* 列表 = "超级列表框_总列表";

struct Shown {
    std::vector<HostInt> values; // sorted
    std::string rows;            // the pager's rows label
};

// What the list shows after the action, read once by each kind of service.
struct Read {
    Shown own, appending;
};

class ListStatements : public ModuleHarness, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        ModuleHarness::SetUp();
        db->exec("INSERT INTO personnel_file (id, 员工编号, 姓名, 所属部门) VALUES (2, '0002', '王芳', '5')");
        // The user's tasks in every group, odd and even ids, some to his department, some to him.
        const std::vector<std::pair<const char*, const char*>> assigned = {
            {"未阅读", "报告"}, {"未阅读", "报告"}, {"未接受", "报告"}, {"未接受", "月报告"},
            {"未完成", "报告"}, {"未完成", "日报"}, {"待审核", "报告"}, {"待审核", "年报"},
            {"已完成", "报告"}, {"已完成", "总结"}, {"拒绝中", "报告"}, {"拒绝中", "计划"},
            {"已拒绝", "报告"}, {"已拒绝", "方案"}, {"被终止", "报告"}, {"被终止", "清单"},
        };
        int id = 0;
        for (const auto& [state, title] : assigned) {
            ++id;
            task(id, id % 3 ? "" : ",5,", id % 3 ? ",0002," : "", "0001", title);
            db->exec("INSERT INTO zg_rwsp (职工编号, 任务编号, 是否查看, 任务状态) VALUES ('0002', '" +
                     std::to_string(id) + "', '真', '" + state + "')");
        }
        // Addressed to him without an assignment yet, and issued by him to somebody else: the filter's
        // base lists both.
        task(17, ",5,", "", "0001", "报告");
        task(18, "", ",0003,", "0002", "报告");
        task(20, "", ",0003,", "0002", "他发的");
        for (int letter = 1; letter <= 12; ++letter) {
            const bool sent = letter <= 4 || letter > 8;
            const bool mine = letter <= 8;
            db->exec(
                std::string("INSERT INTO zg_rwxj (编号, 发送人编号, 接收人编号, 时间, 任务编号, 发布状态, "
                            "信件标题, 信件类型) VALUES (") +
                std::to_string(letter) + ", '" + (mine ? "0002" : "0001") + "', '" +
                (mine ? "0001" : "0002") + "', '2030-1-5 9:0:0', '1', '" + (sent ? "已发送" : "未发送") +
                "', '信件" + std::to_string(letter) + "', '任务汇报')");
        }
        if (!GetParam()) db->exec("DROP TABLE zg_rwnr_recipients");
    }
    void TearDown() override {
        unsetenv("TASK_LIST_SERVICE");
        ModuleHarness::TearDown();
    }
    void task(int id, const std::string& departments, const std::string& persons, const std::string& sender,
              const std::string& title) {
        db->exec(
            "INSERT INTO zg_rwnr (id, 发送人编号, 接收部门编号, 接收人编号, 生效日期, 终止日期, 任务标题, "
            "任务内容) VALUES (" +
            std::to_string(id) + ", '" + sender + "', '" + departments + "', '" + persons +
            "', '2030-1-5', '2030-2-5', '" + title + "', '内容')");
    }

    static Shown shown(forms::Window& w) {
        auto& list = w.get<forms::ListView>(列表);
        Shown s;
        for (int row = 0; row < list.rowCount(); ++row) {
            s.values.push_back(list.itemValue(row));
            EXPECT_FALSE(list.cell(row, 0).empty()) << "row " << row << " has no first column";
        }
        std::sort(s.values.begin(), s.values.end());
        s.rows = w.control("标签_行").text();
        return s;
    }
    static Read read(forms::Window& w, const std::function<void()>& action) {
        Read r;
        unsetenv("TASK_LIST_SERVICE");
        action();
        r.own = shown(w);
        setenv("TASK_LIST_SERVICE", "appending", 1);
        action();
        r.appending = shown(w);
        unsetenv("TASK_LIST_SERVICE");
        return r;
    }
    static void expectTheConditionKept(const Read& r, const std::string& what) {
        std::vector<HostInt> odd;
        std::copy_if(r.own.values.begin(), r.own.values.end(), std::back_inserter(odd),
                     [](HostInt v) { return v % 2 == 1; });
        EXPECT_EQ(r.appending.values, odd) << what;
        EXPECT_EQ(r.appending.rows, std::to_string(odd.size()) + "/" + std::to_string(odd.size())) << what;
        EXPECT_NE(odd.size(), r.own.values.size()) << what << ": the condition filtered nothing";
    }
};

TEST_P(ListStatements, EveryListHoldsTheConditionAServiceAppends) {
    // One page holds every list, so that each is compared whole.
    db->exec("UPDATE suite_display_schemes SET page_size = 100");
    std::string filterBase;
    auto filter = suite::services().筛选;
    suite::services().筛选 = [&](HostInt c, const std::string& code, const std::string& employee,
                                 const std::string& base) {
        filterBase = base;
        return filter(c, code, employee, base);
    };
    observer.answerDialog("筛选", "007_006_02");
    const auto session = [&](forms::Window& w) {
        for (const char* node :
             {"我的任务", "我的任务/未阅读任务", "我的任务/未接受任务", "我的任务/未完成任务",
              "我的任务/待审核任务", "我的任务/已完成任务", "我的任务/拒绝中任务", "我的任务/已拒绝任务",
              "我的任务/被终止任务", "我的文档/发送的文件", "我的文档/草稿的文件", "我的文档/收到的文件"}) {
            const std::string path = std::string("任务管理面板/") + node;
            expectTheConditionKept(read(w,
                                        [&] {
                                            headless::selectTreeNode(w, 树, "任务管理面板");
                                            headless::selectTreeNode(w, 树, path);
                                        }),
                                   node);
        }
        for (const bool fuzzy : {true, false}) {
            if (w.get<forms::CheckBox>("选择框1").checked() != fuzzy) headless::click(w, "选择框1");
            headless::type(w, "编辑框_查询", "报告");
            expectTheConditionKept(read(w, [&] { headless::click(w, "超级按钮_查询"); }),
                                   fuzzy ? "fuzzy search" : "exact search");
        }
        // The appending filter service refuses a base it cannot read so.
        setenv("TASK_LIST_SERVICE", "appending", 1);
        headless::click(w, "超级按钮_筛选");
        EXPECT_EQ(module::state().任务列表方案编号, "007_006_02");
        headless::closeBox(w);
    };
    EXPECT_EQ(openTaskCentre("0002", session), 0);
    // The base holds his tasks and those he issued, once each, and the appended condition holds for
    // every one of them.
    ASSERT_FALSE(filterBase.empty());
    EXPECT_EQ(db->count("(" + filterBase + ") AS t"), 19);
    EXPECT_EQ(db->count("(" + filterBase + " AND MOD(id, 2) = 1) AS t"),
              db->count("(" + filterBase + ") AS t WHERE MOD(id, 2) = 1"));
}

INSTANTIATE_TEST_SUITE_P(Lookups, ListStatements, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ThroughTheIndex" : "ThroughTheLists"; });

} // namespace
