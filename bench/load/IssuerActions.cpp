#include "bench/load/IssuerActions.h"

#include "bench/load/RecipientActions.h"

namespace load {

namespace {

constexpr const char* tasks = "超级列表框_列表";
constexpr const char* recipients = "超级列表框_审批";
constexpr int stateColumn = 1; // 任务完成情况
constexpr int titleColumn = 0; // 任务标题

bool isFinal(const std::string& state) {
    return state == "已完成" || state == "已拒绝" || state == "被终止";
}

bool awaitsDecision(const std::string& state) {
    return state == "待审核" || state == "拒绝中";
}

// Selects a task at random; its recipients fill the second list.
bool selectTask(Session& s, forms::Window& w) {
    const auto& list = w.get<forms::ListView>(tasks);
    if (list.rowCount() == 0) return false;
    const int row = s.pick(list.rowCount());
    if (list.currentRow() == row) return true;
    s.begin("select an issued task");
    headless::selectRow(w, tasks, row);
    s.end();
    return true;
}

// A recipient row of the selected task that passes the test, after up to three tasks tried.
int findRecipient(Session& s, forms::Window& w, bool (*wanted)(const std::string&)) {
    const auto& list = w.get<forms::ListView>(recipients);
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0 && !selectTask(s, w)) return -1;
        std::vector<int> rows;
        for (int row = 0; row < list.rowCount(); ++row)
            if (wanted(list.cell(row, stateColumn))) rows.push_back(row);
        if (!rows.empty()) return rows[s.pick(static_cast<int>(rows.size()))];
    }
    return -1;
}

void decide(Session& s, forms::Window& w, bool approve) {
    const int row = findRecipient(
        s, w, approve ? awaitsDecision : [](const std::string& state) { return !isFinal(state); });
    if (row < 0) return;
    headless::selectRow(w, recipients, row);
    const long long assignment = w.get<forms::ListView>(recipients).itemValue(row);
    s.begin(approve ? "approve" : "terminate");
    headless::click(w, approve ? "超级按钮_审批" : "超级按钮_终止");
    Record& r = s.end();
    if (told(r, approve ? "001_007_00004" : "001_007_00008"))
        r.claim = {approve ? "approved" : "terminated", "", "", std::to_string(assignment), ""};
}

void removeTask(Session& s, forms::Window& w) {
    if (!selectTask(s, w)) return;
    const auto& list = w.get<forms::ListView>(tasks);
    const int row = list.currentRow();
    if (row < 0) return;
    const long long task = list.itemValue(row);
    const std::string title = list.cell(row, titleColumn);
    s.begin("delete a task");
    headless::click(w, "超级按钮_删除");
    Record& r = s.end();
    if (told(r, "001_1000_00024")) r.claim = {"deleted", "", std::to_string(task), "", title};
}

// Colleagues chosen one by one, as the picker gives them: numbers each followed by ",".
std::string someColleagues(Session& s) {
    const auto& all = s.options().colleagues;
    std::string chosen;
    for (int i = 0, n = 1 + s.pick(3); i < n && !all.empty(); ++i)
        chosen += all[s.pick(static_cast<int>(all.size()))] + ",";
    return chosen;
}

void publish(Session& s, forms::Window& w) {
    s.observer().onWindow("任务编辑", [&s](forms::Window& editor) {
        s.actIn(editor, [&] {
            const std::string title = s.uniqueTitle();
            headless::type(editor, "编辑框_任务标题", title);
            headless::type(editor, "编辑框_任务内容", "负载测试任务：请按时完成并提交申请。");
            const auto& departments = s.options().departments;
            if (!departments.empty()) {
                s.observer().answerDialog("添加人员",
                                          departments[s.pick(static_cast<int>(departments.size()))] + ",");
                headless::click(editor, "超级按钮_添加部门");
            }
            s.observer().answerDialog("添加人员", someColleagues(s));
            headless::click(editor, "超级按钮_添加职工");
            s.begin("publish");
            headless::click(editor, "超级按钮_修改发送");
            Record& r = s.end();
            if (told(r, "001_007_00026")) r.claim = {"published", s.options().employee, "", "", title};
        });
    });
    headless::click(w, "超级按钮_新建");
}

// A few operations in the window, then it is closed again.
void manage(Session& s, forms::Window& w) {
    static constexpr Step steps[] = {
        {3, publish},
        {5, [](Session& s, forms::Window& w) { selectTask(s, w); }},
        {4, [](Session& s, forms::Window& w) { decide(s, w, true); }},
        {2, [](Session& s, forms::Window& w) { decide(s, w, false); }},
        {1, removeTask},
    };
    for (int step = 0; step < 5 && s.timeLeft(); ++step) {
        runOneOf(s, w, steps);
        s.finishOperation();
        s.pause();
    }
}

void openIssuedTasks(Session& s, forms::Window& centre) {
    s.begin("open issued tasks");
    s.observer().onWindow("下发任务管理", [&s](forms::Window& w) {
        s.end();
        s.actIn(w, [&] { manage(s, w); });
    });
    headless::clickToolButton(centre, "工具条", "下发任务");
}

} // namespace

void issuerStep(Session& s, forms::Window& centre) {
    static constexpr Step steps[] = {{7, openIssuedTasks}, {2, chooseAList}, {1, search}};
    runOneOf(s, centre, steps);
}

} // namespace load
