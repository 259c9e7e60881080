#include "ReadingFixture.h"

#include "base/State.h"
#include "reading/LetterWindow.h"
#include "reading/TaskReviewWindow.h"
#include "store/Db.h"
#include "suite/Suite.h"

namespace reading_tests {

void ReadingFixture::SetUp() {
    ModuleHarness::SetUp();
    signIn(recipient);
    auto& services = suite::services();
    services.通知 = [this, notify = services.通知](HostInt conn, const std::string& sender,
                                                   const std::string& recipients, const std::string& headline,
                                                   const std::string& detail, const std::string& module,
                                                   const std::string& menu, int id) {
        notifications.push_back({sender, recipients, headline, detail, module, menu, id});
        notify(conn, sender, recipients, headline, detail, module, menu, id);
    };
}

long long ReadingFixture::addTask(const std::string& title) {
    const auto sql =
        store::bind(db->connection(),
                    "INSERT INTO zg_rwnr (发送人编号, 接收人编号, 创建时间, 发布时间, 生效日期, 终止日期, "
                    "任务标题, 任务内容) VALUES (?, ',0002,', '2024-3-1 8:0:0', '2024-3-1 8:0:0', "
                    "'2024-3-1', '2024-3-31', ?, '按时提交月度报告')",
                    {store::Text{issuer}, store::Text{title}});
    db->exec(*sql);
    return std::stoll(db->scalar("SELECT LAST_INSERT_ID()"));
}

long long ReadingFixture::addAssignment(long long task, const std::string& state,
                                        const std::string& employee) {
    const auto sql = store::bind(
        db->connection(), "INSERT INTO zg_rwsp (职工编号, 任务编号, 是否查看, 任务状态) VALUES (?, ?, ?, ?)",
        {store::Text{employee}, store::Text{std::to_string(task)},
         store::Text{state == "未阅读" ? "假" : "真"}, store::Text{state}});
    db->exec(*sql);
    return std::stoll(db->scalar("SELECT LAST_INSERT_ID()"));
}

long long ReadingFixture::addLetter(long long assignment, const std::string& type, const std::string& status,
                                    const std::string& from, const std::string& to) {
    const std::string title = status == "已发送" ? type + "：进度" : "进度";
    const auto sql =
        store::bind(db->connection(),
                    "INSERT INTO zg_rwxj (发送人编号, 接收人编号, 时间, 任务编号, 发布状态, 信件标题, "
                    "信件内容, 信件类型) VALUES (?, ?, '2024-3-2 9:5:7', ?, ?, ?, '已完成一半', ?)",
                    {store::Text{from}, store::Text{to}, store::Text{std::to_string(assignment)},
                     store::Text{status}, store::Text{title}, store::Text{type}});
    db->exec(*sql);
    return std::stoll(db->scalar("SELECT LAST_INSERT_ID()"));
}

std::string ReadingFixture::stateOf(long long assignment) {
    return db->scalar("SELECT 任务状态 FROM zg_rwsp WHERE 编号 = " + std::to_string(assignment));
}

std::vector<std::string> ReadingFixture::operationLog() {
    std::vector<std::string> entries;
    store::ResultSet rows = store::query(
        db->administrator(), "SELECT operation, logged_statement FROM suite_operation_log ORDER BY id");
    while (rows.next())
        entries.push_back(*rows.field("operation") + "|" + *rows.field("logged_statement"));
    return entries;
}

void ReadingFixture::openReview(long long task, const std::string& state,
                                headless::ScriptedObserver::Script script) {
    module::state().当前任务编号 = task;
    module::state().当前任务状态 = state;
    if (script) observer.onWindow("任务查阅", std::move(script));
    reading::显示任务查阅();
}

void ReadingFixture::openLetter(long long letter, int mode, headless::ScriptedObserver::Script script) {
    module::state().当前信件编号 = letter;
    module::state().信件窗口模式 = static_cast<module::LetterMode>(mode);
    if (script) observer.onWindow("任务信件", std::move(script));
    reading::显示任务信件();
}

void ReadingFixture::expectBox(const std::string& textPart, int answer) {
    observer.answerNext(answer, textPart);
}

} // namespace reading_tests
