#include "reading/TaskReviewController.h"

#include "base/HostSql.h"
#include "base/LostConnection.h"
#include "base/State.h"
#include "base/TaskCentreLink.h"
#include "operations/Assignments.h"
#include "reading/LetterWindow.h"
#include "store/Store.h"

#include <algorithm>

namespace reading {

using module::breadcrumb;
using module::state;
namespace states = store::state;

namespace {} // namespace

任务查阅控制器::任务查阅控制器() {
    breadcrumb("007.1005.005");
}

void 任务查阅控制器::bind(forms::Window& window) {
    编辑框_标题_ = &window.get<forms::Edit>("编辑框_标题");
    编辑框_生效日期_ = &window.get<forms::Edit>("编辑框_生效日期");
    编辑框_终止日期_ = &window.get<forms::Edit>("编辑框_终止日期");
    编辑框_任务内容_ = &window.get<forms::Edit>("编辑框_任务内容");
    超级按钮_接受_ = &window.get<forms::ImageButton>("超级按钮_接受");
    超级按钮_拒绝申请_ = &window.get<forms::ImageButton>("超级按钮_拒绝申请");
    超级按钮_退出_ = &window.get<forms::ImageButton>("超级按钮_退出");
    透明标签_任务_ = &window.get<forms::Label>("透明标签_任务");
}

void 任务查阅控制器::unbind() {
    编辑框_标题_ = 编辑框_生效日期_ = 编辑框_终止日期_ = 编辑框_任务内容_ = nullptr;
    超级按钮_接受_ = 超级按钮_拒绝申请_ = 超级按钮_退出_ = nullptr;
    透明标签_任务_ = nullptr;
}

void 任务查阅控制器::closeWindow() {
    超级按钮_退出_->window().destroy();
}

void 任务查阅控制器::设置按钮() {
    breadcrumb("007_1005_001");
    const std::string& current = state().当前任务状态;
    if (current == states::unread || current == states::notAccepted) {
        超级按钮_接受_->setText("接受任务");
        超级按钮_拒绝申请_->setText("拒绝申请");
    } else if (current == states::notCompleted) {
        超级按钮_接受_->setText("完成申请");
        超级按钮_拒绝申请_->setText("任务汇报");
    } else {
        // A single action button, standing where the secondary one stands.
        超级按钮_接受_->setText(current == states::refusing ? "拒绝申请" : "任务汇报");
        forms::Rect place = 超级按钮_接受_->rect();
        place.left = 超级按钮_退出_->rect().left - place.width - 5;
        超级按钮_接受_->setRect(place);
        超级按钮_接受_->setEnabled(!store::isFinalState(current));
        超级按钮_拒绝申请_->setVisible(false);
    }
    显示任务();
}

void 任务查阅控制器::显示任务() {
    breadcrumb("007_1005_002");
    auto& s = state();
    const auto query = module::statement(
        "SELECT 发送人编号, 发布时间, 生效日期, 终止日期, 任务标题, 任务内容 FROM zg_rwnr WHERE id = ?",
        {static_cast<long long>(s.当前任务编号)});
    store::ResultSet task = query ? module::queryRows(*query) : store::ResultSet();
    task.first();
    const auto sender = task.field("发送人编号"), published = task.field("发布时间"),
               effective = task.field("生效日期"), end = task.field("终止日期"),
               title = task.field("任务标题"), content = task.field("任务内容");
    if (!sender || !published || !effective || !end || !title || !content) {
        module::message("001_007_00001");
        task.reset();
        closeWindow();
        return;
    }
    编辑框_生效日期_->setText(*effective);
    编辑框_终止日期_->setText(*end);
    编辑框_标题_->setText(*title);
    编辑框_任务内容_->setText(*content);

    std::string shownState = s.当前任务状态;
    // Nothing else depends on the result, but the header line may not call a failed change a success.
    if (s.当前任务状态 == states::unread) {
        if (operations::markRead(module::actor(), s.当前任务编号) == suite::Outcome::stored)
            shownState = states::notAccepted;
        // Marking read says nothing of itself; a connection it found gone is said at once.
        else if (module::connectionLost())
            module::tellConnectionLost({});
    }
    if (std::find(states::all.begin(), states::all.end(), shownState) != states::all.end())
        透明标签_任务_->setText("发布时间：" + *published + "   " + shownState);
    s.当前任务发送人 = *sender;
}

void 任务查阅控制器::执行主按钮() {
    breadcrumb("007_1005_003");
    const std::string& current = state().当前任务状态;
    if (store::isFinalState(current)) {
        超级按钮_接受_->setEnabled(false);
        return;
    }
    const std::string caption = 超级按钮_接受_->text();
    if (caption == "接受任务") {
        if (current == states::unread || current == states::notAccepted) acceptTask();
    } else if (caption == store::letter::report || caption == store::letter::completionRequest ||
               caption == store::letter::refusalRequest) {
        openNewLetter(caption);
    }
}

void 任务查阅控制器::执行拒绝按钮() {
    breadcrumb("007_1005_004");
    const std::string caption = 超级按钮_拒绝申请_->text();
    if (caption == store::letter::refusalRequest || caption == store::letter::report) openNewLetter(caption);
}

void 任务查阅控制器::acceptTask() {
    if (!module::confirmed("001_007_00016")) return;
    // The messages come once the transaction has ended, so that no row stays locked while the user
    // reads them.
    switch (operations::acceptTask(module::actor(), state().当前任务编号)) {
    case suite::Outcome::stored:
        break;
    case suite::Outcome::conflict:
        module::message("001_007_00017");
        return;
    default:
        module::message("001_007_00018", "执行SQL语句失败");
        return;
    }
    module::reloadTaskCentre();
    module::message("001_007_00019");
    closeWindow();
}

void 任务查阅控制器::openNewLetter(const std::string& type) {
    auto& s = state();
    s.当前信件类型 = type;
    s.信件窗口模式 = module::LetterMode::newLetter;
    s.当前信件接收人 = s.当前任务发送人;
    s.当前信件任务编号 = std::to_string(s.当前任务编号);
    显示任务信件();
}

} // namespace reading
