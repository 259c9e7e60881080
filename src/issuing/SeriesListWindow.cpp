#include "issuing/SeriesListWindow.h"

#include "base/ButtonPictures.h"
#include "base/CloseGuard.h"
#include "base/LostConnection.h"
#include "base/ModalWindow.h"
#include "base/State.h"
#include "daily/SeriesStore.h"
#include "issuing/SeriesEditorWindow.h"
#include "issuing/SeriesListForm.h"
#include "suite/Suite.h"
#include "supervision/Statistics.h"

#include <optional>

namespace issuing {

namespace {

using module::breadcrumb;

void warn(const std::string& text) {
    forms::showMessageBox(
        {.text = text, .title = "周期任务", .icon = forms::Icon::Warning, .buttons = forms::Buttons::Ok});
}

class SeriesList {
  public:
    explicit SeriesList(forms::Window& w)
        : w_(w), series_(w.get<forms::ListView>("超级列表框_系列")),
          occurrences_(w.get<forms::ListView>("超级列表框_发布")) {
        const std::pair<const char*, int> seriesColumns[] = {
            {"任务标题", 170}, {"重复", 130}, {"首日", 80}, {"末日", 80}, {"办理工作日", 70}, {"状态", 60}};
        for (const auto& [title, width] : seriesColumns)
            series_.addColumn(title, width);
        const std::pair<const char*, int> occurrenceColumns[] = {
            {"日期", 80},   {"生效日期", 80}, {"终止日期", 80}, {"接受人", 60},
            {"已完成", 60}, {"未完成", 60},   {"逾期", 60},     {"已拒绝/终止", 80}};
        for (const auto& [title, width] : occurrenceColumns)
            occurrences_.addColumn(title, width);
        for (auto* list : {&series_, &occurrences_}) {
            list->setFullRowSelect(true);
            list->setGridLines(true);
        }
    }

    // Reads the issuer's series again, keeping the selected one selected.
    void reload() {
        breadcrumb("007_2010_002");
        const long long selected = current() ? current()->id : 0;
        std::optional<std::vector<daily::Series>> read;
        {
            forms::WaitCursor wait;
            read = daily::seriesOf(module::state().当前职工编号);
        }
        if (!read) warn("读取周期任务失败。");
        all_ = read.value_or(std::vector<daily::Series>{});
        series_.removeAllRows();
        for (const auto& s : all_) {
            const auto& r = s.recurrence;
            const int row = series_.addRow({s.title, daily::ruleText(r), store::dayText(r.first),
                                            r.last ? store::dayText(*r.last) : "", std::to_string(r.runDays),
                                            s.active ? "进行中" : "已暂停"});
            series_.setItemValue(row, static_cast<std::intptr_t>(s.id));
            if (s.id == selected) series_.setCurrentRow(row);
        }
        showOccurrences();
    }

    // The occurrences of the selected series, each with its task's completion.
    void showOccurrences() {
        breadcrumb("007_2010_003");
        occurrences_.removeAllRows();
        const daily::Series* s = current();
        w_.control("超级按钮_暂停").setText(s && !s->active ? "恢复" : "暂停");
        if (!s) return;
        const auto read = daily::occurrencesOf(s->id);
        if (!read) return warn("读取已发布的任务失败。");
        std::vector<long long> tasks;
        for (const auto& o : *read)
            if (o.task > 0) tasks.push_back(o.task);
        const auto figures = supervision::taskCompletion(tasks);
        for (const auto& o : *read) {
            const auto found = figures.find(o.task);
            if (o.task == 0) {
                occurrences_.addRow({o.day, "（任务已删除）"});
                continue;
            }
            const supervision::Completion c =
                found == figures.end() ? supervision::Completion{} : found->second;
            const int row =
                occurrences_.addRow({o.day, o.effective, o.end, std::to_string(c.total),
                                     std::to_string(c.completed), std::to_string(c.open),
                                     std::to_string(c.overdue), std::to_string(c.refused + c.terminated)});
            occurrences_.setItemValue(row, static_cast<std::intptr_t>(o.task));
        }
    }

    const daily::Series* current() const {
        const int row = series_.currentRow();
        if (row < 0) return nullptr;
        for (const auto& s : all_)
            if (s.id == static_cast<long long>(series_.itemValue(row))) return &s;
        return nullptr;
    }

    void togglePause() {
        breadcrumb("007_2010_004");
        const daily::Series* s = current();
        if (!s) return warn("请先选择一个周期任务。");
        suite::Outcome outcome;
        {
            module::CloseGuardScope guard(w_.handle());
            outcome = daily::setSeriesActive(module::actor(), s->id, !s->active);
        }
        if (outcome == suite::Outcome::failed)
            warn("操作失败，已撤销。");
        else if (outcome == suite::Outcome::conflict)
            warn("该周期任务已被改变或删除，请查看刷新后的列表。");
        else
            module::toldOutcome(outcome);
        reload();
    }

  private:
    forms::Window& w_;
    forms::ListView& series_;
    forms::ListView& occurrences_;
    std::vector<daily::Series> all_;
};

} // namespace

void 显示周期任务() {
    breadcrumb("007_2010_001");
    std::optional<SeriesList> list;
    module::runModalWindow(seriesListForm(), [&](forms::Window& w) {
        w.setBackColor(static_cast<forms::Color>(suite::services().界面色_取背景颜色()));
        for (const char* box : {"分组框_系列", "分组框_发布"})
            w.control(box).setBackColor(static_cast<forms::Color>(suite::services().界面色_取背景颜色()));
        module::置超级按钮图片(w.get<forms::ImageButton>("超级按钮_新建"), 27, 28, 29);
        module::置超级按钮图片(w.get<forms::ImageButton>("超级按钮_修改"), 30, 31, 32);
        module::置超级按钮图片(w.get<forms::ImageButton>("超级按钮_暂停"), 45, 46, 47);
        module::置超级按钮图片(w.get<forms::ImageButton>("超级按钮_关闭"), 45, 46, 47);
        list.emplace(w);
        list->reload();
        w.get<forms::ListView>("超级列表框_系列").onSelectionChanged = [&] { list->showOccurrences(); };
        w.get<forms::ImageButton>("超级按钮_新建").onClick = [&] {
            if (编辑周期任务(std::nullopt)) list->reload();
        };
        w.get<forms::ImageButton>("超级按钮_修改").onClick = [&] {
            const daily::Series* s = list->current();
            if (!s) return warn("请先选择一个周期任务。");
            if (编辑周期任务(*s)) list->reload();
        };
        w.get<forms::ImageButton>("超级按钮_暂停").onClick = [&] { list->togglePause(); };
        w.get<forms::ImageButton>("超级按钮_关闭").onClick = [&w] { w.destroy(); };
    });
}

} // namespace issuing
