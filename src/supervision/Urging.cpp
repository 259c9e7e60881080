/*
 * Lets the issuer urge recipients of a task, from the ticked list rows to the message that reports
 * the result. urgeesOf turns rows into assignments, and 催办 asks for a message, runs the operation
 * and words its outcome. One confirmed second pass can follow for those refused because they were
 * urged within the hour. Database handle, employee and menu number come from module::state(),
 * while the supervision right is asked for again on each pass.
 */
#include "supervision/Urging.h"

#include "base/ButtonPictures.h"
#include "base/ModalWindow.h"
#include "base/State.h"
#include "forms/Dialogs.h"
#include "operations/Urge.h"
#include "suite/Suite.h"
#include "supervision/UrgeForm.h"

#include <algorithm>
#include <unordered_map>

namespace supervision {

namespace {

using module::breadcrumb;

constexpr const char* title = "催办";
constexpr const char* supervisionRight = "07";

int tell(const std::string& text, forms::Icon icon, forms::Buttons buttons = forms::Buttons::Ok) {
    return forms::showMessageBox({.text = text, .title = title, .icon = icon, .buttons = buttons});
}

// The message typed in the 催办 window; nothing when the issuer cancels.
std::optional<std::string> askMessage(std::size_t count) {
    breadcrumb("007_2007_006");
    std::optional<std::string> message;
    // The lambdas capture the local message by reference; this works because the modal call
    // returns before the function does.
    module::runModalWindow(urgeForm(), [&](forms::Window& w) {
        w.setBackColor(static_cast<forms::Color>(suite::services().界面色_取背景颜色()));
        w.control("标签_对象").setText("催办选中的 " + std::to_string(count) + " 位接受人。");
        auto& ok = w.get<forms::ImageButton>("超级按钮_确定");
        auto& cancel = w.get<forms::ImageButton>("超级按钮_取消");
        module::置超级按钮图片(ok, 45, 46, 47);
        module::置超级按钮图片(cancel, 45, 46, 47);
        ok.onClick = [&message, &w] {
            // The text is read before the window is destroyed. An empty text still gives the
            // optional a value, so confirming without a message differs from cancelling.
            message = w.control("编辑框_说明").text();
            w.destroy();
        };
        cancel.onClick = [&w] { w.destroy(); };
    });
    return message;
}

std::string reasonText(const operations::UrgeSkip& s) {
    switch (s.reason) {
    case operations::UrgeRefusal::final:
        return "已是最终状态（" + s.state + "），不催办";
    case operations::UrgeRefusal::urgedWithinHour:
        return "一小时内已催办（" + s.lastUrge + "）";
    case operations::UrgeRefusal::gone:
        break;
    }
    return "该任务分配已不存在";
}

// What went wrong with the transaction, or nothing when it was stored.
std::optional<std::string> failureText(const operations::UrgeOutcome& o) {
    // The refusal is tested first, since it has its own text whatever the outcome says.
    if (!o.allowed) return "只能催办自己下发的任务。";
    switch (o.outcome) {
    case suite::Outcome::stored:
        return std::nullopt;
    case suite::Outcome::conflict:
        return "接受人的状态已被改变，未催办，请刷新后重试。";
    case suite::Outcome::unknown:
        return "与数据库的连接中断，催办是否已保存未知，请刷新后查看。";
    case suite::Outcome::locked:
        return "另一位用户正在修改同一任务，未催办，请稍后再试。";
    case suite::Outcome::failed:
        break;
    }
    return "催办失败，操作已撤销。";
}

operations::UrgeOutcome run(long long taskId, const std::vector<long long>& assignments,
                            const std::string& message, bool again) {
    const auto& s = module::state();
    // The wait cursor lasts only for this function, so it is gone before the caller shows a
    // message box.
    forms::WaitCursor wait;
    return operations::urge({.by = {s.数据库句柄, s.当前职工编号, s.当前菜单编号},
                             .task = taskId,
                             .assignments = assignments,
                             .message = message,
                             .againWithinHour = again,
                             .supervisor = hasSupervisionRight()});
}

} // namespace

// Ticked rows win over the selected one: with rows 1 and 4 ticked and row 2 selected, rows 1 and 4
// are returned. Rows whose value is not positive are skipped in both cases, so the result can be
// empty.
std::vector<Urgee> urgeesOf(const forms::ListView& list, int nameColumn) {
    std::vector<Urgee> ticked;
    for (int row = 0; row < list.rowCount(); ++row)
        if (list.rowChecked(row) && list.itemValue(row) > 0)
            ticked.push_back({static_cast<long long>(list.itemValue(row)), list.cell(row, nameColumn)});
    if (ticked.empty())
        if (const int row = list.currentRow(); row >= 0 && list.itemValue(row) > 0)
            ticked.push_back({static_cast<long long>(list.itemValue(row)), list.cell(row, nameColumn)});
    return ticked;
}

bool 催办(long long taskId, const std::vector<Urgee>& urgees) {
    breadcrumb("007_1007_001");
    if (urgees.empty()) {
        tell("请先勾选要催办的接受人。", forms::Icon::Information);
        return false;
    }
    const auto message = askMessage(urgees.size());
    if (!message) return false;
    std::unordered_map<long long, std::string> names;
    std::vector<long long> assignments;
    for (const auto& u : urgees) {
        // The operation reports skipped recipients by assignment id alone; this map gives them
        // their names back for the result text.
        names.emplace(u.assignment, u.name);
        assignments.push_back(u.assignment);
    }
    bool again = false;
    // Counts over both passes, so a failure or a No in the second pass still returns true when the
    // first one urged somebody, and the caller reloads.
    std::size_t urged = 0;
    // Runs at most twice. With five recipients, three urged, one final and one urged within the
    // hour, the first pass lists two skipped and asks about one; on Yes the second pass runs for
    // that one alone, and urged can reach 4.
    for (;;) {
        const auto outcome = run(taskId, assignments, *message, again);
        if (const auto failure = failureText(outcome)) {
            tell(*failure, forms::Icon::Warning);
            return urged > 0;
        }
        urged += outcome.urged.size();
        std::string text = "催办：已催办 " + std::to_string(outcome.urged.size()) + " 人。";
        std::vector<long long> recent;
        if (!outcome.skipped.empty()) {
            text += "\n未催办 " + std::to_string(outcome.skipped.size()) + " 人：";
            for (const auto& skip : outcome.skipped) {
                text += "\n" + names[skip.assignment] + "：" + reasonText(skip);
                if (skip.reason == operations::UrgeRefusal::urgedWithinHour)
                    recent.push_back(skip.assignment);
            }
        }
        // Those urged within the hour may be urged again once, when the issuer confirms it.
        if (again || recent.empty()) {
            tell(text, outcome.skipped.empty() ? forms::Icon::Information : forms::Icon::Warning);
            return urged > 0;
        }
        text += "\n\n仍要再次催办一小时内已催办的 " + std::to_string(recent.size()) + " 人吗？";
        if (tell(text, forms::Icon::Question, forms::Buttons::YesNo) != forms::IDYES) return urged > 0;
        // Only the recent ones go into the second pass; those already urged or refused for another
        // reason are not sent again.
        assignments = std::move(recent);
        again = true;
    }
}

bool hasSupervisionRight() {
    const auto& s = module::state();
    auto& services = suite::services();
    return services.是否有某权限(services.取权限(s.数据库句柄, s.当前职工编号, s.当前菜单编号),
                                 supervisionRight) != 0;
}

} // namespace supervision
