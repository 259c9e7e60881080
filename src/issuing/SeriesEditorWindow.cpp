#include "issuing/SeriesEditorWindow.h"

#include "base/ButtonPictures.h"
#include "base/CloseGuard.h"
#include "base/HostSql.h"
#include "base/LostConnection.h"
#include "base/ModalWindow.h"
#include "base/NameLookup.h"
#include "base/State.h"
#include "daily/SeriesStore.h"
#include "issuing/RecipientSelection.h"
#include "issuing/SeriesEditorForm.h"
#include "store/Lengths.h"
#include "store/Store.h"
#include "suite/Suite.h"

#include <charconv>

namespace issuing {

namespace {

using module::breadcrumb;

// The rules in the order of the combo box.
constexpr daily::Rule rules[] = {daily::Rule::weekly, daily::Rule::monthDay, daily::Rule::monthWorkingDay,
                                 daily::Rule::everyWorkingDays};
constexpr const char* ruleLabels[] = {"每周", "每月第 N 日", "每月第 N 个工作日", "每 N 个工作日"};

forms::Date dateOf(store::Day d) {
    const std::chrono::year_month_day ymd{d};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

store::Day dayOf(const forms::Date& d) {
    return *store::parseDay(store::dateText(d.year, d.month, d.day));
}

std::optional<int> wholeNumber(const std::string& text, int low, int high) {
    int n = 0;
    const auto end = text.data() + text.size();
    if (text.empty() || std::from_chars(text.data(), end, n).ptr != end || n < low || n > high)
        return std::nullopt;
    return n;
}

void warn(const std::string& text) {
    forms::showMessageBox(
        {.text = text, .title = "周期任务", .icon = forms::Icon::Warning, .buttons = forms::Buttons::Ok});
}

class SeriesEditor {
  public:
    SeriesEditor(forms::Window& w, const std::optional<daily::Series>& existing) : w_(w) {
        if (existing) series_ = *existing;
        selection_.接收部门列表 = series_.departments;
        selection_.接收职工列表 = series_.employees;
        selection_.所选职工标识 = selection_.所选职工编号 = store::splitIdList(series_.employees);
        // The department picker starts from the departments' personmanage_sort ids.
        const auto codes = store::splitIdList(series_.departments);
        const auto ids = module::lookupRows("personmanage_sort", "类别编号", {"id"}, codes);
        for (const auto& code : codes)
            if (const auto found = ids.find(code); found != ids.end())
                selection_.所选部门标识.push_back(found->second[0]);
    }

    void show() {
        w_.setText(series_.id == 0 ? "新建周期任务" : "修改周期任务");
        auto& rule = w_.get<forms::ComboBox>("组合框_周期");
        for (const char* label : ruleLabels)
            rule.addItem(label);
        const auto& r = series_.recurrence;
        for (int i = 0; i < 4; ++i)
            if (rules[i] == r.rule) rule.setCurrentIndex(i);
        showRecipients();
        w_.control("编辑框_任务标题").setText(series_.title);
        w_.control("编辑框_任务内容").setText(series_.content);
        w_.control("编辑框_数").setText(std::to_string(r.n));
        for (int d = 0; d < 7; ++d)
            w_.get<forms::CheckBox>(weekdayBoxes[d]).setChecked((r.weekdays >> d) & 1u);
        w_.get<forms::DatePicker>("日期框_首日").setDate(dateOf(r.first));
        w_.get<forms::CheckBox>("选择框_末日").setChecked(r.last.has_value());
        w_.get<forms::DatePicker>("日期框_末日").setDate(dateOf(r.last.value_or(r.first)));
        w_.control("编辑框_工作日").setText(std::to_string(r.runDays));
        w_.control("编辑框_补发").setText(std::to_string(series_.catchUp));
        w_.get<forms::CheckBox>("选择框_暂停").setChecked(!series_.active);
        showRule();
    }

    // Only what the chosen rule reads can be changed.
    void showRule() {
        const int chosen = w_.get<forms::ComboBox>("组合框_周期").currentIndex();
        for (const char* box : weekdayBoxes)
            w_.control(box).setEnabled(chosen == 0);
        w_.control("编辑框_数").setEnabled(chosen > 0);
        w_.control("日期框_末日").setEnabled(w_.get<forms::CheckBox>("选择框_末日").checked());
    }

    void chooseDepartments() {
        breadcrumb("007_2009_002");
        if (applyDepartmentAnswer(selection_, picked(selection_.所选部门标识, "选择部门", 1)))
            showRecipients();
    }

    void choosePeople() {
        breadcrumb("007_2009_003");
        applyPersonAnswer(selection_, picked(selection_.所选职工标识, "选择人员", 0));
        showRecipients();
    }

    // The entries as a series, or nothing after saying what is wrong.
    std::optional<daily::Series> entries() const {
        daily::Series s = series_;
        s.departments = selection_.接收部门列表;
        s.employees = selection_.接收职工列表;
        s.title = w_.control("编辑框_任务标题").text();
        s.content = w_.control("编辑框_任务内容").text();
        auto& r = s.recurrence;
        r.rule = rules[std::max(0, w_.get<forms::ComboBox>("组合框_周期").currentIndex())];
        r.weekdays = 0;
        for (int d = 0; d < 7; ++d)
            if (w_.get<forms::CheckBox>(weekdayBoxes[d]).checked()) r.weekdays |= 1u << d;
        r.first = dayOf(w_.get<forms::DatePicker>("日期框_首日").date());
        r.last.reset();
        if (w_.get<forms::CheckBox>("选择框_末日").checked())
            r.last = dayOf(w_.get<forms::DatePicker>("日期框_末日").date());
        const int highest = r.rule == daily::Rule::monthDay          ? 31
                            : r.rule == daily::Rule::monthWorkingDay ? 23
                                                                     : 250;
        const auto n = wholeNumber(w_.control("编辑框_数").text(), 1, highest);
        const auto runDays = wholeNumber(w_.control("编辑框_工作日").text(), 1, 250);
        const auto catchUp = wholeNumber(w_.control("编辑框_补发").text(), 1, 31);
        s.active = !w_.get<forms::CheckBox>("选择框_暂停").checked();
        const char* wrong = nullptr;
        if (s.departments.empty() && s.employees.empty())
            wrong = "请选择任务的发送范围。";
        else if (s.title.empty())
            wrong = "请填写任务标题。";
        else if (s.content.empty())
            wrong = "请填写任务内容。";
        else if (r.rule == daily::Rule::weekly && r.weekdays == 0)
            wrong = "请选择每周的哪几天。";
        else if (r.rule != daily::Rule::weekly && !n)
            wrong = r.rule == daily::Rule::monthDay          ? "N 须是 1 到 31 的整数。"
                    : r.rule == daily::Rule::monthWorkingDay ? "N 须是 1 到 23 的整数。"
                                                             : "N 须是 1 到 250 的整数。";
        else if (!runDays)
            wrong = "办理工作日须是 1 到 250 的整数。";
        else if (!catchUp)
            wrong = "补发期数须是 1 到 31 的整数。";
        else if (r.last && *r.last < r.first)
            wrong = "末日不能早于首日。";
        if (wrong) {
            warn(wrong);
            return std::nullopt;
        }
        if (const auto why = store::whyTitleUnstorable(module::connection(), "任务标题", s.title)) {
            warn(*why);
            return std::nullopt;
        }
        if (const auto why = store::whyTextUnstorable(module::connection(), "任务内容", s.content)) {
            warn(*why);
            return std::nullopt;
        }
        r.n = r.rule == daily::Rule::weekly ? 1 : *n;
        r.runDays = *runDays;
        s.catchUp = *catchUp;
        return s;
    }

  private:
    // The suite picker's answer for departments (kind 1) or people (kind 0), as the task editor asks.
    static std::string picked(const std::vector<std::string>& chosen, const char* title, int kind) {
        const auto& s = module::state();
        return suite::services().添加人员(s.数据库句柄, preselection(chosen), "", "", s.当前职工编号, 1, 0,
                                          title, "bm", kind);
    }

    void showRecipients() {
        w_.control("编辑框_接收部门")
            .setText(module::列表名称(selection_.接收部门列表,
                                      module::部门名称(store::splitIdList(selection_.接收部门列表))));
        w_.control("编辑框_接收职工")
            .setText(module::列表名称(selection_.接收职工列表,
                                      module::职工姓名(store::splitIdList(selection_.接收职工列表))));
    }

    forms::Window& w_;
    daily::Series series_;
    RecipientSelection selection_;
};

daily::Series newSeries() {
    daily::Series s;
    const auto today =
        store::parseDay(suite::services().单项查询(module::state().数据库句柄, "SELECT CURDATE() AS d", "d"));
    s.recurrence = {daily::Rule::weekly, 1u, 1, 1, today.value_or(store::Day{}), std::nullopt};
    return s;
}

} // namespace

bool 另存为周期任务(long long taskId) {
    breadcrumb("007_2009_005");
    const auto sql = module::statement(
        "SELECT 接收部门编号, 接收人编号, 任务标题, 任务内容 FROM zg_rwnr WHERE id = ?", {taskId});
    auto rows = sql ? module::queryRows(*sql) : store::ResultSet();
    if (!rows.first()) {
        warn("读取任务信息失败。");
        return false;
    }
    daily::Series series = newSeries();
    series.departments = rows.field(0u).value_or("");
    series.employees = rows.field(1u).value_or("");
    series.title = rows.field(2u).value_or("");
    series.content = rows.field(3u).value_or("");
    rows.reset();
    return 编辑周期任务(series);
}

bool 编辑周期任务(const std::optional<daily::Series>& existing) {
    breadcrumb("007_2009_001");
    std::optional<SeriesEditor> editor;
    bool saved = false;
    module::runModalWindow(seriesEditorForm(), [&](forms::Window& w) {
        w.setBackColor(static_cast<forms::Color>(suite::services().界面色_取背景颜色()));
        module::置超级按钮图片(w.get<forms::ImageButton>("超级按钮_添加部门"), 57, 58, 59);
        module::置超级按钮图片(w.get<forms::ImageButton>("超级按钮_添加职工"), 60, 61, 62);
        module::置超级按钮图片(w.get<forms::ImageButton>("超级按钮_保存"), 105, 106, 107);
        module::置超级按钮图片(w.get<forms::ImageButton>("超级按钮_退出"), 45, 46, 47);
        editor.emplace(w, existing ? existing : std::optional(newSeries()));
        editor->show();
        w.get<forms::ComboBox>("组合框_周期").onUserSelected = [&] { editor->showRule(); };
        w.get<forms::CheckBox>("选择框_末日").onClick = [&] { editor->showRule(); };
        w.get<forms::ImageButton>("超级按钮_添加部门").onClick = [&] { editor->chooseDepartments(); };
        w.get<forms::ImageButton>("超级按钮_添加职工").onClick = [&] { editor->choosePeople(); };
        w.get<forms::ImageButton>("超级按钮_退出").onClick = [&w] { w.destroy(); };
        w.get<forms::ImageButton>("超级按钮_保存").onClick = [&w, &editor, &saved] {
            breadcrumb("007_2009_004");
            const auto series = editor->entries();
            if (!series) return;
            daily::SavedSeries result;
            {
                module::CloseGuardScope guard(w.handle());
                forms::WaitCursor wait;
                result = daily::saveSeries(module::actor(), *series);
            }
            if (result.outcome == suite::Outcome::stored) {
                saved = true;
                w.destroy();
            } else if (result.outcome == suite::Outcome::conflict) {
                warn("该周期任务已被删除，未能保存。");
            } else if (!module::toldOutcome(result.outcome)) {
                warn("保存失败，操作已撤销。");
            }
        };
    });
    return saved;
}

} // namespace issuing
