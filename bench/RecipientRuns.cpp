#include "bench/RecipientRuns.h"

#include "base/State.h"
#include "reading/TaskReviewWindow.h"

#include <array>
#include <stdexcept>

namespace bench {

namespace {

constexpr const char* tree = "树型框1";
constexpr const char* list = "超级列表框_总列表";
constexpr const char* root = "任务管理面板";

struct Node {
    const char* path;
    const char* operation;
};
constexpr std::array<Node, 12> nodes{{
    {"任务管理面板/我的任务", "task list 1: my tasks"},
    {"任务管理面板/我的任务/未阅读任务", "task list 2: unread"},
    {"任务管理面板/我的任务/未接受任务", "task list 3: not accepted"},
    {"任务管理面板/我的任务/未完成任务", "task list 4: not completed"},
    {"任务管理面板/我的任务/待审核任务", "task list 5: awaiting review"},
    {"任务管理面板/我的任务/已完成任务", "task list 6: completed"},
    {"任务管理面板/我的任务/拒绝中任务", "task list 7: refusing"},
    {"任务管理面板/我的任务/已拒绝任务", "task list 8: refused"},
    {"任务管理面板/我的任务/被终止任务", "task list 9: terminated"},
    {"任务管理面板/我的文档/发送的文件", "letters: sent"},
    {"任务管理面板/我的文档/草稿的文件", "letters: drafts"},
    {"任务管理面板/我的文档/收到的文件", "letters: received"},
}};

// Choosing the root first makes choosing the node a change of selection, which loads its list.
void choose(forms::Window& w, const char* path) {
    headless::selectTreeNode(w, tree, root);
    headless::selectTreeNode(w, tree, path);
}

void measureLists(Session& s, forms::Window& w) {
    for (const auto& node : nodes) {
        Measurement& m = s.add(node.operation);
        s.measure(m, [&] {
            headless::selectTreeNode(w, tree, root);
            s.start(m);
            headless::selectTreeNode(w, tree, node.path);
            s.stop(m);
        });
    }
    for (const auto& [path, operation] :
         {std::pair{nodes[0].path, "last page: my tasks"}, std::pair{nodes[1].path, "last page: unread"}}) {
        Measurement& m = s.add(operation);
        s.measure(m, [&] {
            choose(w, path);
            s.start(m);
            headless::click(w, "超级按钮_尾页");
            s.stop(m);
        });
    }
    Measurement& search = s.add("fuzzy search \"报告\"");
    headless::type(w, "编辑框_查询", "报告");
    if (!w.get<forms::CheckBox>("选择框1").checked()) headless::click(w, "选择框1");
    s.measure(search, [&] {
        s.start(search);
        headless::click(w, "超级按钮_查询");
        s.stop(search);
    });

    // One of the generated titles, compared exactly.
    Measurement& exact = s.add("exact search \"年度工作报告\"");
    headless::type(w, "编辑框_查询", "年度工作报告");
    headless::click(w, "选择框1");
    s.measure(exact, [&] {
        s.start(exact);
        headless::click(w, "超级按钮_查询");
        s.stop(exact);
    });
}

// The newest unread task is the first row of the unread list: it is opened, accepted and its
// completion requested, then put back for the next run.
void measureTaskWay(Session& s, forms::Window& w, const std::string& employee) {
    choose(w, nodes[1].path);
    const auto& rows = w.get<forms::ListView>(list);
    if (rows.rowCount() == 0) throw std::runtime_error("the recipient has no unread task");
    const std::string taskId = std::to_string(rows.itemValue(0));
    Database& admin = s.admin();
    const long long assignment = admin.number("SELECT 编号 FROM zg_rwsp WHERE 职工编号 = ? AND 任务编号 = ?",
                                              {store::Text{employee}, store::Text{taskId}});
    const long long lastLetter = admin.number("SELECT MAX(编号) FROM zg_rwxj");
    const auto putBack = [&](const std::string& state) {
        admin.exec("UPDATE zg_rwsp SET 任务状态 = ?, 是否查看 = ? WHERE 编号 = ?",
                   {store::Text{state}, store::Text{state == "未阅读" ? "假" : "真"}, assignment});
        admin.exec("DELETE FROM zg_rwxj WHERE 编号 > ?", {lastLetter});
    };

    Measurement& open = s.add("open a task from the list");
    Measurement& accept = s.add("accept it");
    Measurement& request = s.add("send a completion request");
    auto& observer = s.observer();
    for (int run = 0; run <= s.repeat(); ++run) {
        putBack("未阅读");
        choose(w, nodes[1].path);
        observer.onWindow("任务查阅", [&](forms::Window& review) {
            s.stop(open);
            observer.answerNext(forms::IDYES);
            observer.answerNext(forms::IDOK);
            s.start(accept);
            headless::click(review, "超级按钮_接受");
            s.stop(accept);
        });
        s.start(open);
        headless::doubleClickRow(w, list, 0);

        // In state 未完成 the primary button is captioned 完成申请 and opens the letter.
        module::state().当前任务编号 = std::stoll(taskId);
        module::state().当前任务状态 = "未完成";
        observer.onWindow("任务查阅", [&](forms::Window& review) {
            observer.onWindow("任务信件", [&](forms::Window& letter) {
                headless::type(letter, "编辑框_标题", "已按要求完成");
                headless::type(letter, "编辑框_内容", "资料已整理归档，请审核。");
                observer.answerNext(forms::IDOK);
                s.start(request);
                headless::click(letter, "超级按钮_发送");
                s.stop(request);
            });
            headless::click(review, "超级按钮_接受");
            headless::click(review, "超级按钮_退出");
        });
        reading::显示任务查阅();

        if (run == 0) continue;
        putBack("未阅读");
        s.runFloor(open);
        putBack("未接受");
        s.runFloor(accept);
        putBack("未完成");
        s.runFloor(request);
    }
    putBack("未阅读");
}

} // namespace

void measureRecipient(Session& s, const Company& company) {
    Measurement& open = s.add("open the task centre on the unread tasks");
    s.measure(open, [&] {
        s.start(open);
        s.openTaskCentre(company.recipient, [&](forms::Window& w) {
            s.stop(open);
            headless::closeBox(w);
        });
    });
    s.openTaskCentre(company.recipient, [&](forms::Window& w) {
        measureLists(s, w);
        measureTaskWay(s, w, company.recipient);
        headless::closeBox(w);
    });
}

} // namespace bench
