/*
 * Runs the statistics window and the list of assignments behind a line. 显示督办统计 opens the window
 * and hands it to a StatisticsView, which turns the controls into a StatisticsQuery, has 统计督办
 * count and shows the answer as list and chart. The view keeps the last successful query with its
 * result, and the drill-down and the printout work from that pair, not from the controls. A double
 * click leads on to 显示统计明细, and from there to the progress of a single task.
 */
#include "supervision/StatisticsWindow.h"

#include "base/ButtonPictures.h"
#include "base/CloseGuard.h"
#include "base/HostSql.h"
#include "base/ListExport.h"
#include "base/ModalWindow.h"
#include "base/State.h"
#include "forms/Dialogs.h"
#include "store/Store.h"
#include "suite/Suite.h"
#include "supervision/ProgressWindow.h"
#include "supervision/RecipientProgress.h"
#include "supervision/StatisticsForm.h"
#include "supervision/StatisticsReport.h"
#include "supervision/Urging.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace supervision {

namespace {

using module::breadcrumb;

constexpr const char* listName = "超级列表框_统计";
constexpr const char* title = "督办统计";
// The chart's picture: its 1,900 report units across the picture box's width.
constexpr double chartDotsPerInch = 796 / (1900 / 254.0);
// The height of 图片框_图表 in statisticsForm(); show() divides it among the chart's rows.
constexpr int chartPictureHeight = 200;

// Month and day are padded with zeros, which lets run() compare two dates as texts.
std::string dateText(const forms::Date& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

void tell(const std::string& text) {
    forms::showMessageBox(
        {.text = text, .title = title, .icon = forms::Icon::Information, .buttons = forms::Buttons::Ok});
}

void skin(forms::Window& w, std::initializer_list<const char*> buttons) {
    w.setBackColor(static_cast<forms::Color>(suite::services().界面色_取背景颜色()));
    for (const char* b : buttons)
        module::置超级按钮图片(w.get<forms::ImageButton>(b), 45, 46, 47);
}

struct Department {
    std::string id, code, name; // personmanage_sort id, 类别编号, 类别名称
};

// The departments of the hierarchy, in id order.
std::vector<Department> departments() {
    std::vector<Department> list;
    const auto sql =
        module::statement("SELECT id, 类别编号, 类别名称 FROM personmanage_sort WHERE 分类项 = ? ORDER BY id",
                          {store::Text{store::personmanage_sort::departmentKind}});
    if (!sql) return list;
    auto rows = module::queryRows(*sql);
    for (bool more = rows && rows.first(); more; more = rows.next())
        list.push_back(
            {rows.field(0u).value_or(""), rows.field(1u).value_or(""), rows.field(2u).value_or("")});
    return list;
}

constexpr const char* severalDepartments = "多个部门…";

// The figures of a line and the categories of the assignments they count.
struct FigureChoice {
    const char* name;
    std::vector<std::string> categories; // empty: every assignment
};
// The position of a choice is its index in the 类别 box. The texts must equal the categories 统计明细
// produces. 未完成 takes in the overdue ones and 完成 those without a time, as the open and completed
// counts of a FigureLine do.
const std::vector<FigureChoice>& figureChoices() {
    static const std::vector<FigureChoice> choices = {
        {"全部", {}},
        {"完成", {"按期完成", "逾期完成", 无时间记录}},
        {"按期完成", {"按期完成"}},
        {"逾期完成", {"逾期完成"}},
        {无时间记录, {无时间记录}},
        {"未完成", {"逾期未完成", "未完成"}},
        {"逾期未完成", {"逾期未完成"}},
        {"拒绝", {store::state::refused}},
        {"终止", {store::state::terminated}},
    };
    return choices;
}

// The assignments of the line, of the figure chosen in the window's 类别 box.
void fillDetail(forms::Window& w, const std::vector<CountedAssignment>& behind, const std::string& title) {
    // A box without a selection counts as the first choice, 全部, whose empty categories let every
    // assignment through.
    const int chosen = std::max(0, w.get<forms::ComboBox>("组合框_类别").currentIndex());
    const auto& categories = figureChoices()[std::size_t(chosen)].categories;
    auto& list = w.get<forms::ListView>("超级列表框_明细");
    list.removeAllRows();
    for (const auto& a : behind) {
        if (!categories.empty() &&
            std::find(categories.begin(), categories.end(), a.category) == categories.end())
            continue;
        const int row = list.addRow({a.department, a.name, a.title, a.state,
                                     a.endDate.empty() ? std::string("未定义") : a.endDate, a.category});
        // The row carries its task's id, because filtering makes row numbers differ from positions
        // in behind; the double click reads it back.
        list.setItemValue(row, static_cast<std::intptr_t>(a.task));
    }
    w.control("透明标签_明细").setText(title + "：" + std::to_string(list.rowCount()) + " 项任务分配");
}

// Reads the assignments once, before the window opens; choosing another category then filters them
// in memory. The handlers hold behind and the title by reference, so both must live as long as the
// window.
void 显示统计明细(const StatisticsQuery& q, const FigureLine& line) {
    breadcrumb("007_2008_004");
    std::vector<CountedAssignment> behind;
    {
        forms::WaitCursor wait;
        behind = 统计明细(q, line.key);
    }
    const std::string title = line.name + "，" + q.from + " 至 " + q.to;
    module::runModalWindow(statisticsDetailForm(), [&](forms::Window& w) {
        skin(w, {"超级按钮_关闭"});
        auto& list = w.get<forms::ListView>("超级列表框_明细");
        const std::pair<const char*, int> columns[] = {{"部门", 100}, {"姓名", 60},     {"任务标题", 180},
                                                       {"状态", 60},  {"终止日期", 80}, {"类别", 90}};
        for (const auto& [t, width] : columns)
            list.addColumn(t, width);
        list.setFullRowSelect(true);
        list.setGridLines(true);
        auto& figure = w.get<forms::ComboBox>("组合框_类别");
        for (const auto& c : figureChoices())
            figure.addItem(c.name);
        figure.setCurrentIndex(0);
        figure.onUserSelected = [&w, &behind, &title] { fillDetail(w, behind, title); };
        fillDetail(w, behind, title);
        list.onDoubleClick = [&w, &list] {
            breadcrumb("007_2008_005");
            if (const int row = list.currentRow(); row >= 0) {
                // The guard has to be a named object: it then lasts until the progress window's
                // call returns.
                module::CloseGuardScope guard(w.handle());
                显示接受人进度(list.itemValue(row));
            }
        };
        list.onRightClick = [&w, &list] { module::列表菜单(w, list, "督办明细"); };
        w.get<forms::ImageButton>("超级按钮_关闭").onClick = [&w] { w.destroy(); };
    });
}

// State behind the statistics window. prepare() must run before run(), since it fills the boxes,
// the departments and the viewer's scope that run() reads. query_ and result_ change together and
// only after a successful count, so changing a control does not alter what openLine() and print()
// refer to.
class StatisticsView {
  public:
    explicit StatisticsView(forms::Window& w) : w_(w) {}

    void prepare() {
        auto& basis = w_.get<forms::ComboBox>("组合框_口径");
        basis.addItem("按发布日期");
        basis.addItem("按终止日期");
        basis.setCurrentIndex(0);
        // The last calendar month.
        forms::Date today = forms::backend().today();
        // In January the month comes out as 0 and is turned into December of the year before.
        forms::Date first{today.year, today.month - 1, 1};
        if (first.month == 0) first = {today.year - 1, 12, 1};
        static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool leap = first.year % 4 == 0 && (first.year % 100 != 0 || first.year % 400 == 0);
        w_.get<forms::DatePicker>("日期框_开始").setDate(first);
        // February gets its 29th day from the bool added as 0 or 1: opened in March 2028, the
        // window shows 2028-02-01 to 2028-02-29.
        w_.get<forms::DatePicker>("日期框_结束")
            .setDate({first.year, first.month, days[first.month - 1] + (first.month == 2 && leap)});
        auto& box = w_.get<forms::ComboBox>("组合框_部门");
        // The order of entries is what run() and chooseSeveral() rely on: index 0 is every
        // department, 1 to n are departments_, and the last is the choice of several.
        box.addItem("全部部门");
        departments_ = departments();
        for (const auto& d : departments_)
            box.addItem(d.name);
        box.addItem(severalDepartments);
        box.setCurrentIndex(0);
        box.onUserSelected = [this] { chooseSeveral(); };
        // Read once and kept, so the scope shown in the label is the one each count uses.
        wholeCompany_ = hasSupervisionRight();
        w_.control("透明标签_范围").setText(scopeText());
        auto& list = w_.get<forms::ListView>(listName);
        list.setFullRowSelect(true);
        list.setGridLines(true);
    }

    // Checks the input, counts, and replaces the kept result only at the end. After a refused
    // input or a failed read the former figures stay on screen, and drill-down and print still fit
    // them.
    void run() {
        breadcrumb("007_2008_002");
        StatisticsQuery q;
        q.basis = w_.get<forms::ComboBox>("组合框_口径").currentIndex() == 1 ? PeriodBasis::endDate
                                                                             : PeriodBasis::published;
        q.from = dateText(w_.get<forms::DatePicker>("日期框_开始").date());
        q.to = dateText(w_.get<forms::DatePicker>("日期框_结束").date());
        // Comparing the texts is comparing the dates, thanks to dateText's padding: "2027-02-01"
        // sorts before "2027-10-01".
        if (q.from > q.to) return tell("开始日期不能晚于结束日期。");
        const int department = w_.get<forms::ComboBox>("组合框_部门").currentIndex();
        // With five departments, indexes 1 to 5 mean departments_[0] to [4], and 6 the codes kept
        // from the picker. Index 0 leaves the list empty, which the query takes as every
        // department.
        if (department > 0 && std::size_t(department) <= departments_.size())
            q.departments = {departments_[std::size_t(department - 1)].code};
        else if (department > 0)
            q.departments = several_;
        q.byEmployee = w_.get<forms::CheckBox>("选择框_按人员").checked();
        if (q.byEmployee && q.departments.empty()) return tell("按人员统计时请选择一个部门。");
        q.viewer = module::state().当前职工编号;
        q.wholeCompany = wholeCompany_;
        std::optional<StatisticsResult> result;
        {
            forms::WaitCursor wait;
            result = 统计督办(q);
        }
        if (!result) return tell("读取统计数据失败。");
        query_ = q;
        result_ = std::move(*result);
        show();
    }

    // A row's number is taken as the index into result_->lines, so show() must add the lines in
    // that order. The row after them is the total, whose empty key opens the assignments of all
    // lines.
    void openLine() {
        auto& list = w_.get<forms::ListView>(listName);
        const int row = list.currentRow();
        if (row < 0 || !result_) return;
        const FigureLine& line =
            std::size_t(row) < result_->lines.size() ? result_->lines[std::size_t(row)] : result_->total;
        module::CloseGuardScope guard(w_.handle());
        显示统计明细(query_, line);
    }

    void print() const {
        breadcrumb("007_2008_003");
        if (!result_) return;
        forms::WaitCursor wait;
        const auto d = statisticsReport(*result_, reportTitle(), query_.byEmployee);
        report::Table(d).preview();
    }

  private:
    // The last entry of the department box asks the suite's department picker for several; a
    // cancelled picker leaves the box as it was.
    void chooseSeveral() {
        auto& box = w_.get<forms::ComboBox>("组合框_部门");
        // Any entry but the last is an ordinary choice: it is remembered as the one to return to,
        // and the label drops the names of an earlier picker choice.
        if (box.currentIndex() != box.count() - 1) {
            shownDepartment_ = box.currentIndex();
            w_.control("透明标签_范围").setText(scopeText());
            return;
        }
        breadcrumb("007_2008_006");
        // The picker works with ids and the query with codes, so the codes are translated here and
        // the answer back again below. Codes belonging to ids 12 and 15 give "12,15,".
        std::string preselection; // the picker's: each id followed by ","
        for (const auto& d : departments_)
            if (std::find(several_.begin(), several_.end(), d.code) != several_.end())
                preselection += d.id + ",";
        const auto& s = module::state();
        const std::string answer = suite::services().添加人员(s.数据库句柄, preselection, "", "",
                                                              s.当前职工编号, 1, 0, "选择部门", "bm", 1);
        std::vector<std::string> codes;
        std::string names;
        for (const auto& id : store::splitIdList(answer))
            for (const auto& d : departments_)
                if (d.id == id) {
                    codes.push_back(d.code);
                    names += d.name + ",";
                }
        // No known department in the answer counts as cancelled. several_ and the label are still
        // untouched at this point, so putting the index back restores the earlier choice entirely.
        if (codes.empty()) {
            box.setCurrentIndex(shownDepartment_);
            return;
        }
        several_ = std::move(codes);
        // The last entry is now the settled one, so cancelling a later picker returns to it with
        // these codes still in force.
        shownDepartment_ = box.currentIndex();
        w_.control("透明标签_范围").setText(scopeText() + "   部门：" + names);
    }

    std::string scopeText() const {
        return wholeCompany_ ? "范围：全公司的任务（督办权限）" : "范围：本人下发的任务";
    }

    // Built from the kept query, so the heading names the period of the printed figures even if
    // the date boxes have changed since.
    std::string reportTitle() const {
        return std::string(title) + "（" +
               (query_.basis == PeriodBasis::published ? "按发布日期" : "按终止日期") + " " + query_.from +
               " 至 " + query_.to + "）";
    }

    // Rebuilds the columns as well as the rows, since the first title changes between 部门 and 姓名.
    // It reads result_ without a check and must be called with one present.
    void show() {
        auto& list = w_.get<forms::ListView>(listName);
        list.removeAllRows();
        list.removeAllColumns();
        for (const auto& t : figureTitles(query_.byEmployee))
            list.addColumn(t, t.size() > 9 ? 84 : 64);
        for (const auto& l : result_->lines)
            list.addRow(figureCells(l));
        list.addRow(figureCells(result_->total));
        // The bars fill the picture's height whatever the number of lines.
        const int rows = 2 + int(result_->lines.size());
        // The 200 dots of the picture are 477 report units. Three lines make five rows of 95 each;
        // the lower limit of 1 keeps the height from reaching 0 when there are more rows than
        // units.
        const int rowHeight = std::max(1, int(chartPictureHeight * 254 / chartDotsPerInch) / rows);
        const auto chart = chartReport(*result_, rowHeight);
        w_.get<forms::PictureBox>("图片框_图表")
            .setPicture(report::Table(chart).contentPng(chartDotsPerInch));
    }

    forms::Window& w_;
    std::vector<Department> departments_;
    std::vector<std::string> several_; // the codes chosen in the picker
    // The index of the department box to go back to when the picker is cancelled.
    int shownDepartment_ = 0;
    bool wholeCompany_ = false;
    StatisticsQuery query_;
    // Empty until the first successful count; openLine() and print() do nothing until then.
    std::optional<StatisticsResult> result_;
};

} // namespace

// The view needs the window, which exists only inside the callback, yet the button handlers use it
// after the callback has ended. Hence the optional out here, filled once the window is there. The
// closing run() shows last month's figures at once, without waiting for the button.
void 显示督办统计() {
    breadcrumb("007_2008_001");
    std::optional<StatisticsView> view;
    module::runModalWindow(statisticsForm(), [&](forms::Window& w) {
        skin(w, {"超级按钮_统计", "超级按钮_打印", "超级按钮_关闭"});
        view.emplace(w);
        view->prepare();
        w.get<forms::ImageButton>("超级按钮_统计").onClick = [&view] { view->run(); };
        auto& list = w.get<forms::ListView>(listName);
        list.onDoubleClick = [&view] { view->openLine(); };
        list.onRightClick = [&w, &list] { module::列表菜单(w, list, title); };
        w.get<forms::ImageButton>("超级按钮_打印").onClick = [&view] { view->print(); };
        w.get<forms::ImageButton>("超级按钮_关闭").onClick = [&w] { w.destroy(); };
        view->run();
    });
}

} // namespace supervision
