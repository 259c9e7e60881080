/*
 * Runs the modal progress window of one task. The window callback sets up looks and columns, reads
 * the task through a view object, and connects the handlers only when that read succeeded. The
 * view keeps the last TaskProgress it read: ticking a filter or changing the hours only draws the
 * list again from it, while an urging that returned true reads the database anew. Drawing stores
 * the assignment number in the recipient rows, and the context menu takes it from there.
 */
#include "supervision/ProgressWindow.h"

#include "base/ButtonPictures.h"
#include "base/CloseGuard.h"
#include "base/ListExport.h"
#include "base/ModalWindow.h"
#include "base/Overdue.h"
#include "base/State.h"
#include "forms/Dialogs.h"
#include "printing/PrintList.h"
#include "reading/HistoryWindow.h"
#include "store/Store.h"
#include "suite/Suite.h"
#include "supervision/ProgressForm.h"
#include "supervision/RecipientProgress.h"
#include "supervision/Urging.h"

#include <charconv>
#include <optional>

namespace supervision {

namespace {

using module::breadcrumb;

constexpr const char* listName = "超级列表框_进度";

void addColumns(forms::ListView& list) {
    const std::pair<const char*, int> columns[] = {
        {"部门", 190},     {"姓名", 60},      {"状态", 56},           {"阅读时间", 104},
        {"接受时间", 104}, {"申请时间", 104}, {"完成/终止时间", 104}, {"逾期天数", 56},
        {"最后信件", 150}, {"催办次数", 56},  {"最后催办", 104}};
    for (const auto& [title, width] : columns)
        list.addColumn(title, width);
    list.setFullRowSelect(true);
    list.setGridLines(true);
}

// The cells stand in the order of the columns in addColumns, so a column added or moved there
// needs the same change here. Days overdue and urges are left blank at 0.
std::vector<std::string> cellsOf(const RecipientProgress& r) {
    return {r.department, r.name,
            r.state,      r.readAt,
            r.acceptedAt, r.requestedAt,
            r.finishedAt, r.daysOverdue > 0 ? std::to_string(r.daysOverdue) : "",
            r.lastLetter, r.urges > 0 ? std::to_string(r.urges) : "",
            r.lastUrge};
}

class ProgressView {
  public:
    ProgressView(forms::Window& w, long long taskId) : w_(w), taskId_(taskId) {}

    // Reads the task again; false when it is gone.
    bool reload() {
        std::optional<TaskProgress> read;
        {
            forms::WaitCursor wait;
            read = 读取接受人进度(taskId_);
        }
        // Nothing comes back for a failed query as well as for a missing task; progress_ and the
        // list then stay as they were.
        if (!read) return false;
        progress_ = std::move(*read);
        show();
        return true;
    }

    // Fills the list from what was read, through the ticked filters: a roll-up line per department
    // (row value 0), then its recipients (row value: the assignment).
    void show() {
        breadcrumb("007_2007_002");
        auto& list = w_.get<forms::ListView>(listName);
        list.removeAllRows();
        int completed = 0, overdue = 0;
        // The headline counts run over all recipients, before filtering, so ticking a box leaves
        // them as they are.
        for (const auto& r : progress_.recipients) {
            completed += r.state == store::state::completed;
            overdue += r.daysOverdue > 0;
        }
        w_.control("透明标签_任务")
            .setText("任务：" + progress_.title + "   终止日期：" +
                     (progress_.endDate.empty() ? std::string("未定义") : progress_.endDate) + "   接受人 " +
                     std::to_string(progress_.recipients.size()) + " 人，已完成 " +
                     std::to_string(completed) + "，逾期 " + std::to_string(overdue));
        // One flag per list row, roll-up lines included, so that a row number is also an index
        // here: a first department with two recipients fills indexes 0 to 2, and index 0 is false.
        std::vector<bool> late;
        for (const auto& group : byDepartment(progress_, filter())) {
            list.addRow({rollupText(group)});
            late.push_back(false);
            for (const RecipientProgress* r : group.shown) {
                const int row = list.addRow(cellsOf(*r));
                list.setItemValue(row, static_cast<std::intptr_t>(r->assignment));
                late.push_back(r->daysOverdue > 0);
            }
        }
        module::paintOverdueRows(list, [&](int row) { return late[std::size_t(row)]; });
    }

    long long task() const { return taskId_; }

  private:
    ProgressFilter filter() const {
        ProgressFilter f;
        // An unticked box leaves unreadForHours empty, which switches that test off; 0 would keep
        // it on.
        if (w_.get<forms::CheckBox>("选择框_未阅读").checked()) {
            const std::string text = w_.control("编辑框_小时").text();
            int hours = 0;
            const auto end = text.data() + text.size();
            // The whole text has to be a number: "24" gives 24, while "2x", "-5" and an empty
            // field give 0.
            if (std::from_chars(text.data(), end, hours).ptr == end && !text.empty() && hours >= 0)
                f.unreadForHours = hours;
            else
                f.unreadForHours = 0; // not a number of hours: every unread recipient
        }
        f.overdue = w_.get<forms::CheckBox>("选择框_逾期").checked();
        f.awaitingReview = w_.get<forms::CheckBox>("选择框_待审核").checked();
        return f;
    }

    forms::Window& w_;
    long long taskId_;
    TaskProgress progress_;
};

void connect(forms::Window& w, ProgressView& view) {
    auto& list = w.get<forms::ListView>(listName);
    for (const char* box : {"选择框_未阅读", "选择框_逾期", "选择框_待审核"})
        w.get<forms::CheckBox>(box).onClick = [&view] { view.show(); };
    // The hours count only while their box is ticked; otherwise a redraw would show the same rows.
    w.get<forms::Edit>("编辑框_小时").onChanged = [&w, &view] {
        if (w.get<forms::CheckBox>("选择框_未阅读").checked()) view.show();
    };
    list.onRightClick = [&w, &list] {
        breadcrumb("007_2007_003");
        module::MenuEntries entries;
        // Roll-up lines carry the value 0 and a negative row is refused, so the history entry is
        // offered on recipient rows only.
        if (const int row = list.currentRow(); row >= 0 && list.itemValue(row) > 0)
            entries.emplace_back("查看任务历史",
                                 [&list, row] { reading::显示分配历史(list.itemValue(row)); });
        module::列表菜单(w, list, "接受人进度", std::move(entries));
    };
    w.get<forms::ImageButton>("超级按钮_催办").onClick = [&w, &list, &view] {
        breadcrumb("007_2007_005");
        module::CloseGuardScope guard(w.handle());
        if (催办(view.task(), urgeesOf(list, 1))) view.reload();
    };
    w.get<forms::ImageButton>("超级按钮_打印").onClick = [&list] {
        breadcrumb("007_2007_004");
        printing::打印列表(list);
    };
    w.get<forms::ImageButton>("超级按钮_关闭").onClick = [&w] { w.destroy(); };
}

} // namespace

void 显示接受人进度(long long taskId) {
    breadcrumb("007_2007_001");
    // Declared outside the callback because the handlers set by connect keep a reference to it
    // after the callback has returned.
    std::optional<ProgressView> view;
    module::runModalWindow(progressForm(), [&](forms::Window& w) {
        w.setBackColor(static_cast<forms::Color>(suite::services().界面色_取背景颜色()));
        for (const char* button : {"超级按钮_催办", "超级按钮_打印", "超级按钮_关闭"})
            module::置超级按钮图片(w.get<forms::ImageButton>(button), 45, 46, 47);
        addColumns(w.get<forms::ListView>(listName));
        view.emplace(w, taskId);
        if (!view->reload()) {
            w.destroy();
            forms::showMessageBox({.text = "该任务已不存在。",
                                   .title = "接受人进度",
                                   .icon = forms::Icon::Warning,
                                   .buttons = forms::Buttons::Ok});
            return;
        }
        connect(w, *view);
    });
}

} // namespace supervision
