#include "reading/LetterController.h"

#include "base/CloseGuard.h"
#include "base/HostSql.h"
#include "base/Repeats.h"
#include "base/State.h"
#include "base/TaskCentreLink.h"
#include "operations/Letters.h"
#include "reading/LetterRules.h"
#include "store/Lengths.h"
#include "store/Store.h"
#include "suite/Suite.h"

namespace reading {

using module::breadcrumb;
using module::state;
using store::Text;
namespace letters = store::letter;

namespace {

std::string serverTimeText() {
    return operations::letterTimeNow(state().数据库句柄);
}

// The first row of a query; an empty set when the statement or the query failed.
store::ResultSet firstRow(std::string_view templ, std::initializer_list<store::Value> values) {
    const auto query = module::statement(templ, values);
    store::ResultSet rows = query ? module::queryRows(*query) : store::ResultSet();
    rows.first();
    return rows;
}

} // namespace

任务信件控制器::任务信件控制器() {
    breadcrumb("007.1006.007");
}

void 任务信件控制器::bind(forms::Window& window) {
    编辑框_发布时间_ = &window.get<forms::Edit>("编辑框_发布时间");
    编辑框_任务状态_ = &window.get<forms::Edit>("编辑框_任务状态");
    编辑框_所属任务_ = &window.get<forms::Edit>("编辑框_所属任务");
    编辑框_标题_ = &window.get<forms::Edit>("编辑框_标题");
    编辑框_内容_ = &window.get<forms::Edit>("编辑框_内容");
    超级按钮_发送_ = &window.get<forms::ImageButton>("超级按钮_发送");
    超级按钮_保存_ = &window.get<forms::ImageButton>("超级按钮_保存");
    超级按钮_退出_ = &window.get<forms::ImageButton>("超级按钮_退出");
    透明标签_时间_ = &window.get<forms::Label>("透明标签_时间");
}

void 任务信件控制器::unbind() {
    编辑框_发布时间_ = 编辑框_任务状态_ = 编辑框_所属任务_ = 编辑框_标题_ = 编辑框_内容_ = nullptr;
    超级按钮_发送_ = 超级按钮_保存_ = 超级按钮_退出_ = nullptr;
    透明标签_时间_ = nullptr;
}

void 任务信件控制器::closeWindow() {
    超级按钮_退出_->window().destroy();
}

void 任务信件控制器::初始化信件窗口() {
    breadcrumb("007_1006_001");
    const std::string now = serverTimeText();
    for (forms::Edit* edit :
         {编辑框_发布时间_, 编辑框_任务状态_, 编辑框_所属任务_, 编辑框_标题_, 编辑框_内容_})
        edit->setReadOnly(true);
    编辑框_标题_->setFocus();
    forms::Window& window = 超级按钮_退出_->window();
    switch (state().信件窗口模式) {
    case module::LetterMode::sent:
        window.setText("查看文件---已发送文件");
        超级按钮_保存_->setText("新  建");
        超级按钮_发送_->setVisible(false);
        break;
    case module::LetterMode::drafts:
        window.setText("查看文件---草稿文件");
        编辑框_标题_->setReadOnly(false);
        编辑框_内容_->setReadOnly(false);
        透明标签_时间_->setText("创建时间");
        break;
    case module::LetterMode::received:
        window.setText("查看文件---已收到文件");
        超级按钮_保存_->setText("回  复");
        超级按钮_发送_->setVisible(false);
        break;
    case module::LetterMode::newLetter:
        window.setText(newLetterCaption(state().当前信件类型));
        编辑框_标题_->setReadOnly(false);
        编辑框_内容_->setReadOnly(false);
        编辑框_发布时间_->setText(now);
        break;
    case module::LetterMode::none:
        break;
    }
    载入信件();
}

void 任务信件控制器::载入信件() {
    breadcrumb("007_1006_005");
    if (state().信件窗口模式 == module::LetterMode::newLetter)
        loadNewLetter();
    else
        loadStoredLetter();
}

// A read that gave no result set: the window says so instead of vanishing without a word.
void 任务信件控制器::unreadable() {
    module::message("001_007_00020", "读数据库失败！");
    closeWindow();
}

// Loading that cannot finish leaves the window open but unable to write a letter.
void 任务信件控制器::stopLoading() {
    超级按钮_发送_->setEnabled(false);
    超级按钮_保存_->setEnabled(false);
}

void 任务信件控制器::loadNewLetter() {
    auto& s = state();
    s.当前信件分配编号.clear(); // set again only when the writer's assignment is found
    store::ResultSet task = firstRow("SELECT 任务标题 FROM zg_rwnr WHERE id = ?", {Text{s.当前信件任务编号}});
    if (!task) return unreadable();
    const auto title = task.field("任务标题");
    if (!title) {
        module::message("001_007_00020", "读数据库字段失败！");
        return closeWindow();
    }
    task.reset();
    store::ResultSet assignment =
        firstRow("SELECT 任务状态, 编号 FROM zg_rwsp WHERE 任务编号 = ? AND 职工编号 = ?",
                 {Text{s.当前信件任务编号}, Text{s.当前职工编号}});
    if (!assignment) return unreadable();
    const auto assignmentState = assignment.field("任务状态");
    if (!assignmentState) return stopLoading();
    const auto assignmentId = assignment.field("编号");
    if (!assignmentId) {
        module::message("001_007_00020", "读任务编号失败！");
        return closeWindow();
    }
    s.当前信件分配编号 = *assignmentId;
    编辑框_所属任务_->setText(*title);
    编辑框_任务状态_->setText(*assignmentState);
}

void 任务信件控制器::loadStoredLetter() {
    auto& s = state();
    // What a stored letter hands over is cleared first, so that nothing of an earlier letter stays.
    s.当前信件类型.clear();
    s.当前信件分配编号.clear();
    s.当前信件接收人.clear();
    s.当前信件任务编号.clear();

    store::ResultSet letter = firstRow(
        "SELECT 接收人编号, 时间, 任务编号, 信件标题, 信件内容, 信件类型 FROM zg_rwxj WHERE 编号 = ?",
        {static_cast<long long>(s.当前信件编号)});
    if (!letter) return unreadable();
    const auto addressee = letter.field("接收人编号"), time = letter.field("时间"),
               assignmentId = letter.field("任务编号"), title = letter.field("信件标题"),
               content = letter.field("信件内容"), type = letter.field("信件类型");
    if (!addressee || !time || !assignmentId || !title || !content || !type) {
        module::message("001_007_00020", "读数据库字段值失败！");
        return closeWindow();
    }
    letter.reset();
    s.当前信件类型 = *type;

    store::ResultSet assignment =
        firstRow("SELECT 任务状态, 任务编号 FROM zg_rwsp WHERE 编号 = ?", {Text{*assignmentId}});
    s.当前信件分配编号 = *assignmentId;
    if (!assignment) return unreadable();
    const auto assignmentState = assignment.field("任务状态");
    if (!assignmentState) return stopLoading();
    const auto taskId = assignment.field("任务编号");
    if (!taskId) {
        module::message("001_007_00020", "读任务编号失败！");
        return closeWindow();
    }
    assignment.reset();

    store::ResultSet task = firstRow("SELECT 任务标题 FROM zg_rwnr WHERE id = ?", {Text{*taskId}});
    if (!task) return unreadable();
    const auto taskTitle = task.field("任务标题");
    if (!taskTitle) {
        module::message("001_007_00020", "读任务标题失败！");
        return closeWindow();
    }
    编辑框_所属任务_->setText(*taskTitle);
    编辑框_发布时间_->setText(*time);
    编辑框_任务状态_->setText(*assignmentState);
    编辑框_标题_->setText(*title);
    编辑框_内容_->setText(*content);
    s.当前信件接收人 = *addressee;
    s.当前信件任务编号 = *taskId;
}

void 任务信件控制器::执行保存按钮() {
    breadcrumb("007_1006_002");
    module::CloseGuardScope guard(超级按钮_退出_->window().handle());
    const std::string caption = 超级按钮_保存_->text();
    if (caption == "新  建") {
        prepareComposing();
    } else if (caption == "回  复") {
        prepareReply();
    } else if (caption == "保  存") {
        if (const auto why = whyUnstorable()) {
            module::message("001_1000_00060", *why);
            return;
        }
        const auto written = 写入信件(operations::LetterWriting::draft);
        if (written.outcome == suite::Outcome::stored) {
            module::message("001_007_00024");
            closeWindow();
        } else {
            module::message("001_007_00025",
                            written.outcome == suite::Outcome::conflict ? "所属任务已被删除" : "");
        }
    }
}

void 任务信件控制器::prepareReply() {
    auto& s = state();
    s.当前信件类型 = replyType(s.当前信件类型);
    store::ResultSet letter =
        firstRow("SELECT 发送人编号 FROM zg_rwxj WHERE 编号 = ?", {static_cast<long long>(s.当前信件编号)});
    if (!letter) return unreadable();
    const auto sender = letter.field("发送人编号");
    if (!sender || sender->empty()) {
        module::message("001_1000_00021", "接收人信息读取失败，无法发送！");
        return closeWindow();
    }
    s.当前信件接收人 = *sender;
    if (s.当前信件任务编号.empty()) {
        module::message("001_1000_00021", "信件所属任务信息读取失败，无法发送！");
        return closeWindow();
    }
    prepareComposing();
}

// A new letter of the current type to the current addressee about the same assignment.
void 任务信件控制器::prepareComposing() {
    超级按钮_发送_->setText("发  送");
    超级按钮_发送_->setVisible(true);
    超级按钮_保存_->setText("保  存");
    透明标签_时间_->setText("创建时间");
    超级按钮_退出_->window().setText(composingCaption(state().当前信件类型));
    编辑框_发布时间_->setText(serverTimeText());
    编辑框_标题_->setText("");
    编辑框_内容_->setText("");
    编辑框_标题_->setReadOnly(false);
    编辑框_内容_->setReadOnly(false);
    编辑框_标题_->setFocus();
}

void 任务信件控制器::执行发送按钮() {
    breadcrumb("007_1006_004");
    module::CloseGuardScope guard(超级按钮_退出_->window().handle());
    if (超级按钮_发送_->text() != "发  送") return;
    if (isBlankText(编辑框_标题_->text()) || isBlankText(编辑框_内容_->text())) {
        module::message("001_1000_00060", "信件标题及内容不能为空");
        return;
    }
    if (const auto why = whyUnstorable()) {
        module::message("001_1000_00060", *why);
        return;
    }
    const auto& s = state();
    if (!module::confirmUnlessRepeated(module::LetterKey{s.当前信件接收人, s.当前信件分配编号, s.当前信件类型,
                                                         编辑框_标题_->text(), 编辑框_内容_->text()}))
        return;
    const auto written = 写入信件(operations::LetterWriting::send);
    if (written.outcome != suite::Outcome::stored) {
        module::message("001_007_00023",
                        written.outcome == suite::Outcome::conflict ? "所属任务已被删除" : "");
        return;
    }
    // A request that found the assignment elsewhere than where it applies is still sent, and the
    // writer learns that his state stayed.
    module::message("001_007_00022",
                    written.stateKept.empty() ? "" : "任务当前为“" + written.stateKept + "”，状态未改变");
    closeWindow();
}

std::optional<std::string> 任务信件控制器::whyUnstorable() const {
    if (auto what = store::whyTitleUnstorable(module::connection(), "信件标题", 编辑框_标题_->text()))
        return what;
    return store::whyTextUnstorable(module::connection(), "信件内容", 编辑框_内容_->text());
}

operations::Written 任务信件控制器::写入信件(operations::LetterWriting writing) {
    breadcrumb("007_1006_006");
    const auto& s = state();
    const auto written = operations::writeLetter(
        module::actor(), {s.当前信件接收人, s.当前信件分配编号, s.当前信件任务编号, s.当前信件类型,
                          编辑框_标题_->text(), 编辑框_内容_->text(), 编辑框_所属任务_->text(), writing});
    // The task group's list, or the letter folder shown, which then lists the letter just written.
    if (written.outcome == suite::Outcome::stored) module::reloadTaskCentreAfterLetter();
    return written;
}

} // namespace reading
