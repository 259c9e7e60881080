// The issued-task management window: the two lists, the decisions on an assignment in every
// state, decisions racing with another host, deletion, and the editor opened from it.
#include "IssuingFixture.h"

#include "store/Store.h"

#include <algorithm>
#include <functional>

namespace {

using namespace issuing_tests;
using forms::IDNO;
using forms::IDOK;
using forms::IDYES;
using Message = std::pair<std::string, std::string>;

constexpr const char* 列表 = "超级列表框_列表";
constexpr const char* 审批 = "超级列表框_审批";

std::vector<std::string> rowsOf(forms::Window& w, const char* list) {
    auto& view = w.get<forms::ListView>(list);
    std::vector<std::string> rows;
    for (int row = 0; row < view.rowCount(); ++row) {
        std::string cells;
        for (int column = 0; column < view.columnCount(); ++column)
            cells += (column ? "|" : "") + view.cell(row, column);
        rows.push_back(cells);
    }
    return rows;
}

int rowWithValue(forms::Window& w, const char* list, long long value) {
    auto& view = w.get<forms::ListView>(list);
    for (int row = 0; row < view.rowCount(); ++row)
        if (view.itemValue(row) == value) return row;
    return -1;
}

class IssuedTasks : public Issuing {
  protected:
    // Selects the task and then the recipient's row.
    void selectAssignment(forms::Window& w, long long task, long long assignment) {
        headless::selectRow(w, 列表, rowWithValue(w, 列表, task));
        headless::selectRow(w, 审批, rowWithValue(w, 审批, assignment));
    }
};

TEST_F(IssuedTasks, ListsTheIssuersTasksWithNamesAndEachRecipientsProgress) {
    const long long first =
        task("甲", ",0301,0102,", ",0002,0004,", {{"0002", "未完成"}, {"0404", "待审核"}});
    task("乙", "", ",0003,", {}, "0001", "");
    task("别人的", "", ",0001,", {}, "0002");
    openManagement([&](forms::Window& w) {
        EXPECT_EQ(rowsOf(w, 列表),
                  (std::vector<std::string>{"甲|2030-1-5 9:0:0|2030-1-5|2030-2-5|销售部,财务部,|王芳,赵六,",
                                            "乙|2030-1-5 9:0:0|2030-1-5|未定义||李四,"}));
        EXPECT_EQ(w.get<forms::ListView>(列表).itemValue(0), first);
        EXPECT_TRUE(rowsOf(w, 审批).empty());
        headless::selectRow(w, 列表, 0);
        EXPECT_EQ(rowsOf(w, 审批), (std::vector<std::string>{"王芳|未完成", "|待审核"}))
            << "a recipient without a personnel row has an empty name";
        EXPECT_EQ(w.get<forms::ListView>(审批).itemValue(1), assignment(first, "0404"));
        headless::selectRow(w, 列表, 1);
        EXPECT_TRUE(rowsOf(w, 审批).empty());
        headless::closeBox(w);
    });
}

TEST_F(IssuedTasks, ListsNeedTheSameNumberOfQueriesForFewAndManyTasks) {
    int queries = 0;
    suite::Services& s = suite::services();
    auto many = s.多项查询;
    auto one = s.单项查询;
    s.多项查询 = [&](HostInt conn, const std::string& sql) {
        ++queries;
        return many(conn, sql);
    };
    s.单项查询 = [&](HostInt conn, const std::string& sql, const std::string& field) {
        ++queries;
        return one(conn, sql, field);
    };
    auto load = [&] {
        queries = 0;
        openManagement([](forms::Window& w) {
            headless::selectRow(w, 列表, 0);
            headless::closeBox(w);
        });
        return queries;
    };
    auto issue = [&](int count) {
        for (int i = 0; i < count; ++i)
            task("任务" + std::to_string(i), ",0301,0102,0101,", ",0002,0003,0004,0005,",
                 {{"0002", "未阅读"}, {"0003", "未完成"}, {"0004", "待审核"}, {"0005", "已完成"}});
    };
    issue(2);
    const int few = load();
    issue(40);
    EXPECT_EQ(load(), few);
    EXPECT_LE(few, 6); // the list, its two name lookups, its overdue tasks, the completion list, its names
}

TEST_F(IssuedTasks, BatchedLookupsStillReportTheRoutinesTheyStandFor) {
    const long long t = task("甲", ",0301,", ",0002,", {{"0002", "未完成"}});
    // Each action, and the codes it reports in this order (others may come between them).
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> codes;
    };
    const std::vector<Case> cases{
        {"task list and completion list",
         [&] {
             openManagement([](forms::Window& w) {
                 headless::selectRow(w, 列表, 0);
                 headless::closeBox(w);
             });
         },
         {"007_1003_009", "007_1003_012", "007_1003_010", "007_1003_007", "007_1003_011"}},
        {"modify mode names",
         [&] {
             openEditor(
                 2, [](forms::Window& w) { headless::click(w, "超级按钮_退出"); }, t);
         },
         {"007_1004_002", "007_1004_003", "007_1004_007", "007_1004_003", "007_1004_007"}},
        {"department display",
         [&] {
             openEditor(1, [&](forms::Window& w) {
                 observer.answerDialog("添加人员", "3,");
                 headless::click(w, "超级按钮_添加部门");
                 headless::click(w, "超级按钮_退出");
             });
         },
         {"007_1004_013", "007.1001.023", "007.1001.026", "007.1001.025"}},
    };
    for (const auto& c : cases) {
        const std::size_t from = breadcrumbs().size();
        c.act();
        auto next = breadcrumbs().begin() + std::ptrdiff_t(from);
        for (const auto& code : c.codes) {
            next = std::find(next, breadcrumbs().end(), code);
            ASSERT_NE(next, breadcrumbs().end()) << c.what << ": " << code;
            ++next;
        }
    }
}

TEST_F(IssuedTasks, DecisionsInEveryState) {
    // Approval applies to the two request states; termination to every state that is not final.
    const std::vector<std::pair<const char*, const char*>> approvals{
        {"未阅读", nullptr},  {"未接受", nullptr}, {"未完成", nullptr}, {"待审核", "已完成"},
        {"拒绝中", "已拒绝"}, {"已完成", nullptr}, {"已拒绝", nullptr}, {"被终止", nullptr}};
    for (const auto& [stateText, approved] : approvals) {
        const std::string state = stateText;
        db->exec("DELETE FROM zg_rwsp; DELETE FROM zg_rwnr; DELETE FROM suite_operation_log");
        const long long t = task(state, "", ",0002,", {{"0002", state}});
        const long long a = assignment(t, "0002");
        const bool isFinal = store::isFinalState(state);
        openManagement([&](forms::Window& w) {
            selectAssignment(w, t, a);
            shown.clear();
            if (approved) observer.answerNext(IDYES);
            observer.answerNext(IDOK);
            headless::click(w, "超级按钮_审批");
            EXPECT_EQ(shown.back().first, approved ? "001_007_00004" : "001_007_00006") << state;
            const std::string afterApproval = approved ? approved : state;
            EXPECT_EQ(stateOf(a), afterApproval) << state;
            EXPECT_EQ(w.get<forms::ListView>(列表).currentRow(), rowWithValue(w, 列表, t))
                << "still selected";
            EXPECT_EQ(rowsOf(w, 审批), std::vector<std::string>{"王芳|" + afterApproval}) << state;

            db->exec("UPDATE zg_rwsp SET 任务状态 = '" + state + "'");
            headless::selectRow(w, 审批, rowWithValue(w, 审批, a));
            shown.clear();
            if (!isFinal) observer.answerNext(IDYES);
            observer.answerNext(IDOK);
            headless::click(w, "超级按钮_终止");
            EXPECT_EQ(shown.back().first, isFinal ? "001_007_00010" : "001_007_00008") << state;
            EXPECT_EQ(stateOf(a), isFinal ? state : "被终止") << state;
            headless::closeBox(w);
        });
        const auto reports = logReports();
        EXPECT_EQ(reports.size(), (approved ? 1u : 0u) + (isFinal ? 0u : 1u)) << state;
        for (const auto& r : reports)
            EXPECT_TRUE(r.starts_with("00003 zg_rwsp|UPDATE zg_rwsp SET 任务状态 = ")) << r;
    }
}

TEST_F(IssuedTasks, DeclinedQuestionsAndMissingSelectionsChangeNothing) {
    const long long t = task("甲", "", ",0002,", {{"0002", "待审核"}});
    const long long a = assignment(t, "0002");
    openManagement([&](forms::Window& w) {
        headless::click(w, "超级按钮_审批"); // no recipient selected: silently nothing
        headless::click(w, "超级按钮_终止");
        observer.answerNext(IDOK);
        headless::click(w, "超级按钮_修改");
        observer.answerNext(IDOK);
        headless::click(w, "超级按钮_删除");
        EXPECT_EQ(shown, (std::vector<Message>{{"001_007_00012", ""}, {"001_007_00021", ""}}));
        selectAssignment(w, t, a);
        shown.clear();
        observer.answerNext(IDNO);
        observer.answerNext(IDOK);
        headless::click(w, "超级按钮_审批");
        observer.answerNext(IDNO);
        headless::click(w, "超级按钮_终止");
        headless::selectRow(w, 列表, 0);
        observer.answerNext(IDNO);
        headless::click(w, "超级按钮_删除");
        EXPECT_EQ(shown, (std::vector<Message>{{"001_007_00003", ""},
                                               {"001_007_00006", ""},
                                               {"001_007_00007", ""},
                                               {"001_1000_00026", ""}}));
        headless::closeBox(w);
    });
    EXPECT_EQ(stateOf(a), "待审核");
    EXPECT_EQ(db->count("zg_rwnr"), 1);
    EXPECT_TRUE(logReports().empty());
}

TEST_F(IssuedTasks, DecisionMadeMeanwhileElsewhereStands) {
    const long long t = task("甲", "", ",0002,", {{"0002", "待审核"}});
    const long long a = assignment(t, "0002");
    // While the issuer's question is open, another host decides on the same assignment.
    std::string decidedElsewhere;
    auto box = suite::services().信息框;
    suite::services().信息框 = [&](HostInt conn, const std::string& code, const std::string& extra) {
        const int answer = box(conn, code, extra);
        if (!decidedElsewhere.empty() && (code == "001_007_00003" || code == "001_007_00007"))
            runElsewhere("UPDATE zg_rwsp SET 任务状态 = '" + decidedElsewhere +
                         "' WHERE 编号 = " + std::to_string(a));
        return answer;
    };
    openManagement([&](forms::Window& w) {
        selectAssignment(w, t, a);
        decidedElsewhere = "被终止";
        observer.answerNext(IDYES);
        observer.answerNext(IDOK);
        headless::click(w, "超级按钮_审批");
        EXPECT_EQ(shown.back(), (Message{"001_007_00006", ""}));
        EXPECT_EQ(stateOf(a), "被终止");

        db->exec("UPDATE zg_rwsp SET 任务状态 = '未完成'");
        decidedElsewhere = "已完成";
        headless::selectRow(w, 审批, 0);
        observer.answerNext(IDYES);
        observer.answerNext(IDOK);
        headless::click(w, "超级按钮_终止");
        EXPECT_EQ(shown.back(), (Message{"001_007_00010", ""}));
        EXPECT_EQ(stateOf(a), "已完成");
        headless::closeBox(w);
    });
    EXPECT_TRUE(logReports().empty());
}

TEST_F(IssuedTasks, DeletingATaskRemovesItsAssignmentsAndTheLettersOfEveryRecipient) {
    const long long doomed = task("删", "", ",0002,0003,", {{"0002", "未完成"}, {"0003", "拒绝中"}});
    const long long kept = task("留", "", ",0002,", {{"0002", "未完成"}});
    const long long empty = task("空", ",0502,", "");
    const long long a2 = assignment(doomed, "0002"), a3 = assignment(doomed, "0003"),
                    k = assignment(kept, "0002");
    auto letter = [&](const std::string& from, const std::string& to, long long about) {
        db->exec("INSERT INTO zg_rwxj (发送人编号, 接收人编号, 时间, 任务编号, 发布状态, 信件标题, 信件内容, "
                 "信件类型) VALUES ('" +
                 from + "', '" + to + "', '2030-1-6 9:0:0', '" + std::to_string(about) +
                 "', '已发送', '任务汇报：x', 'x', '任务汇报')");
    };
    letter("0002", "0001", a2);
    letter("0003", "0001", a3);
    letter("0001", "0003", a3);
    letter("0002", "0001", k);
    openManagement([&](forms::Window& w) {
        headless::selectRow(w, 列表, rowWithValue(w, 列表, doomed));
        observer.answerNext(IDYES);
        observer.answerNext(IDOK);
        headless::click(w, "超级按钮_删除");
        EXPECT_EQ(shown.back(), (Message{"001_1000_00024", ""}));
        EXPECT_EQ(rowsOf(w, 列表).size(), 2u);
        EXPECT_TRUE(rowsOf(w, 审批).empty());

        headless::selectRow(w, 列表, rowWithValue(w, 列表, empty));
        observer.answerNext(IDYES);
        observer.answerNext(IDOK);
        headless::click(w, "超级按钮_删除");
        EXPECT_EQ(rowsOf(w, 列表).size(), 1u);
        headless::closeBox(w);
    });
    EXPECT_EQ(column("SELECT id FROM zg_rwnr"), std::vector<std::string>{std::to_string(kept)});
    EXPECT_EQ(column("SELECT 编号 FROM zg_rwsp"), std::vector<std::string>{std::to_string(k)});
    EXPECT_EQ(column("SELECT 任务编号 FROM zg_rwxj"), std::vector<std::string>{std::to_string(k)});
    EXPECT_TRUE(logReports().empty()) << "deletions are not logged";
}

TEST_F(IssuedTasks, FailingDeletionKeepsEverything) {
    const long long t = task("甲", "", ",0002,", {{"0002", "未完成"}});
    db->exec("CREATE TRIGGER keep_tasks BEFORE DELETE ON zg_rwnr FOR EACH ROW SIGNAL SQLSTATE '45000'");
    openManagement([&](forms::Window& w) {
        headless::selectRow(w, 列表, 0);
        observer.answerNext(IDYES);
        observer.answerNext(IDOK);
        headless::click(w, "超级按钮_删除");
        EXPECT_EQ(shown.back(), (Message{"001_1000_00025", "无法连接服务器！"}));
        headless::closeBox(w);
    });
    EXPECT_EQ(db->count("zg_rwnr"), 1);
    EXPECT_EQ(db->count("zg_rwsp WHERE 任务编号 = '" + std::to_string(t) + "'"), 1);
}

TEST_F(IssuedTasks, PublishingFromTheWindowReloadsTheTaskListButNotTheCompletionList) {
    task("甲", "", ",0002,", {{"0002", "未完成"}});
    openManagement([&](forms::Window& w) {
        headless::selectRow(w, 列表, 0);
        observer.onWindow("发布新任务", [&](forms::Window& editor) {
            observer.answerDialog("添加人员", "0003,");
            headless::click(editor, "超级按钮_添加职工");
            headless::type(editor, "编辑框_任务标题", "新任务");
            headless::type(editor, "编辑框_任务内容", "内容");
            headless::pickDate(editor, "日期框_生效日期", {2030, 1, 15});
            headless::pickDate(editor, "日期框_终止日期", {2030, 1, 15});
            observer.answerNext(IDOK);
            headless::click(editor, "超级按钮_修改发送");
        });
        headless::click(w, "超级按钮_新建");
        EXPECT_EQ(shown.back(), (Message{"001_007_00026", ""}));
        EXPECT_EQ(rowsOf(w, 列表).size(), 2u);
        EXPECT_EQ(rowsOf(w, 审批), std::vector<std::string>{"王芳|未完成"});

        const long long published = std::stoll(db->scalar("SELECT MAX(id) FROM zg_rwnr"));
        headless::selectRow(w, 列表, rowWithValue(w, 列表, published));
        observer.onWindow("修改任务", [&](forms::Window& editor) {
            EXPECT_EQ(editor.control("编辑框_接收职工").text(), "李四,");
            headless::type(editor, "编辑框_任务标题", "改过的");
            observer.answerNext(IDOK);
            headless::click(editor, "超级按钮_修改发送");
        });
        headless::click(w, "超级按钮_修改");
        EXPECT_EQ(shown.back(), (Message{"001_007_00028", ""}));
        EXPECT_EQ(w.get<forms::ListView>(列表).cell(rowWithValue(w, 列表, published), 0), "改过的");
        headless::closeBox(w);
    });
}

} // namespace

namespace {

using namespace issuing_tests;

std::vector<HostInt> taskCentreRows(forms::Window& w) {
    auto& list = w.get<forms::ListView>("超级列表框_总列表");
    std::vector<HostInt> values;
    for (int row = 0; row < list.rowCount(); ++row)
        values.push_back(list.itemValue(row));
    return values;
}

TEST_F(Issuing, TaskCentreOpensTheWindowAndReloadsItsListWhenTheWindowCloses) {
    long long published = 0, addedMeanwhile = 0;
    openTaskCentre("0001", [&](forms::Window& centre) {
        EXPECT_TRUE(taskCentreRows(centre).empty());
        observer.onWindow("下发任务管理", [&](forms::Window& w) {
            observer.onWindow("发布新任务", [&](forms::Window& editor) {
                observer.answerDialog("添加人员", "0001,");
                headless::click(editor, "超级按钮_添加职工");
                headless::type(editor, "编辑框_任务标题", "给自己");
                headless::type(editor, "编辑框_任务内容", "内容");
                headless::pickDate(editor, "日期框_生效日期", {2030, 1, 15});
                headless::pickDate(editor, "日期框_终止日期", {2030, 1, 15});
                observer.answerNext(forms::IDOK);
                headless::click(editor, "超级按钮_修改发送");
            });
            headless::click(w, "超级按钮_新建");
            published = std::stoll(db->scalar("SELECT MAX(id) FROM zg_rwnr"));
            addedMeanwhile = task("别处来的", "", ",0001,", {{"0001", "未阅读"}}, "0002");
            headless::closeBox(w);
        });
        headless::clickToolButton(centre, "工具条", "下发任务");
        auto rows = taskCentreRows(centre);
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, (std::vector<HostInt>{HostInt(published), HostInt(addedMeanwhile)}));
        headless::closeBox(centre);
    });
}

} // namespace
