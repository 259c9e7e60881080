#include "issuing/IssuedTaskWindow.h"

#include "base/ButtonPictures.h"
#include "base/CloseGuard.h"
#include "base/ListExport.h"
#include "base/ModalWindow.h"
#include "base/Module.h"
#include "base/State.h"
#include "base/TaskCentreLink.h"
#include "forms/Dialogs.h"
#include "issuing/BulkDecisions.h"
#include "issuing/IssuedTaskController.h"
#include "issuing/IssuedTaskForm.h"
#include "issuing/SeriesEditorWindow.h"
#include "issuing/SeriesListWindow.h"
#include "reading/HistoryWindow.h"
#include "suite/Suite.h"
#include "supervision/ProgressWindow.h"
#include "supervision/StatisticsWindow.h"
#include "supervision/Urging.h"

#include <optional>

namespace issuing {

namespace {

using module::breadcrumb;

下发任务管理控制器& controller() {
    return *module::controllers().下发任务管理;
}

void addColumns(forms::Window& w) {
    auto& tasks = w.get<forms::ListView>("超级列表框_列表");
    const std::pair<const char*, int> columns[] = {{"任务标题", 100}, {"创建时间", 100}, {"生效日期", 70},
                                                   {"终止日期", 70},  {"发送部门", 90},  {"发送职工", 90}};
    for (const auto& [title, width] : columns)
        tasks.addColumn(title, width);
    auto& progress = w.get<forms::ListView>("超级列表框_审批");
    progress.addColumn("任务接受人", 80);
    progress.addColumn("任务完成情况", 90);
    for (auto* list : {&tasks, &progress}) {
        list->setFullRowSelect(true);
        list->setGridLines(true);
    }
}

// A decision on the selected task or recipient, with the close guard on this window.
void decide(forms::Window& w, const char* code, void (下发任务管理控制器::*operation)()) {
    breadcrumb(code);
    module::CloseGuardScope guard(w.handle());
    (controller().*operation)();
}

// With recipients ticked, approval and termination act on all of them; else on the selected one.
void decideTickedOr(forms::Window& w, const char* code, operations::决定 kind,
                    void (下发任务管理控制器::*single)()) {
    auto& progress = w.get<forms::ListView>("超级列表框_审批");
    const auto ticked = tickedRows(progress);
    if (ticked.empty()) {
        decide(w, code, single);
        return;
    }
    breadcrumb(code);
    module::CloseGuardScope guard(w.handle());
    if (批量决定(progress, ticked, kind)) controller().切换任务();
}

// The task of the selected row of the task list.
std::optional<long long> selectedTask(forms::Window& w) {
    const auto& tasks = w.get<forms::ListView>("超级列表框_列表");
    const int row = tasks.currentRow();
    if (row < 0) return std::nullopt;
    return static_cast<long long>(tasks.itemValue(row));
}

void connectHandlers(forms::Window& w) {
    w.get<forms::ImageButton>("超级按钮_新建").onClick = [] {
        breadcrumb("007_2003_002");
        module::guardingTaskCentre([] { controller().打开新建编辑(); });
    };
    w.get<forms::ImageButton>("超级按钮_修改").onClick = [] {
        breadcrumb("007_2003_003");
        module::guardingTaskCentre([] { controller().打开修改编辑(); });
    };
    w.get<forms::ImageButton>("超级按钮_审批").onClick = [&w] {
        decideTickedOr(w, "007_2003_005", operations::决定::审核通过, &下发任务管理控制器::审批分配);
    };
    w.get<forms::ImageButton>("超级按钮_终止").onClick = [&w] {
        decideTickedOr(w, "007_2003_006", operations::决定::任务终止, &下发任务管理控制器::终止分配);
    };
    auto& tasks = w.get<forms::ListView>("超级列表框_列表");
    tasks.onRightClick = [&w, &tasks] {
        module::MenuEntries entries;
        // The recurring tasks have no button: the buttons' row has no free place left.
        entries.emplace_back("周期任务…", [&w] {
            breadcrumb("007_2003_012");
            module::CloseGuardScope guard(w.handle());
            显示周期任务();
        });
        if (const auto task = selectedTask(w))
            entries.emplace_back("另存为周期任务…", [&w, task] {
                breadcrumb("007_2003_013");
                module::CloseGuardScope guard(w.handle());
                另存为周期任务(*task);
            });
        module::列表菜单(w, tasks, "下发任务", std::move(entries));
    };
    auto& progress = w.get<forms::ListView>("超级列表框_审批");
    progress.onRightClick = [&w, &progress] {
        module::MenuEntries entries;
        if (const int row = progress.currentRow(); row >= 0)
            entries.emplace_back("查看任务历史",
                                 [&progress, row] { reading::显示分配历史(progress.itemValue(row)); });
        if (const auto task = selectedTask(w)) {
            entries.emplace_back("催办", [task, &progress] {
                if (supervision::催办(*task, supervision::urgeesOf(progress, 0))) controller().切换任务();
            });
            entries.emplace_back("查看接受人进度", [task] { supervision::显示接受人进度(*task); });
        }
        module::列表菜单(w, progress, "任务完成情况", std::move(entries));
    };
    w.get<forms::ImageButton>("超级按钮_进度").onClick = [&w] {
        breadcrumb("007_2003_010");
        const auto task = selectedTask(w);
        if (!task) {
            forms::showMessageBox({.text = "请先选择一个任务。",
                                   .title = "下发任务管理",
                                   .icon = forms::Icon::Information,
                                   .buttons = forms::Buttons::Ok});
            return;
        }
        module::CloseGuardScope guard(w.handle());
        supervision::显示接受人进度(*task);
    };
    w.get<forms::ImageButton>("超级按钮_统计").onClick = [&w] {
        breadcrumb("007_2003_011");
        module::CloseGuardScope guard(w.handle());
        supervision::显示督办统计();
    };
    w.get<forms::ImageButton>("超级按钮_删除").onClick = [&w] {
        decide(w, "007_2003_009", &下发任务管理控制器::删除下发任务);
    };
    w.get<forms::ListView>("超级列表框_列表").onSelectionChanged = [] {
        breadcrumb("007_2003_007");
        controller().切换任务();
    };
    w.onDestroying = [] {
        breadcrumb("007_2003_008");
        module::reloadTaskCentre();
    };
}

void onCreated(forms::Window& w) {
    breadcrumb("007_2003_001");
    const auto background = static_cast<forms::Color>(suite::services().界面色_取背景颜色());
    for (const char* name : {"分组框1", "分组框2"})
        w.control(name).setBackColor(background);
    w.setBackColor(background);
    module::置超级按钮图片(w.get<forms::ImageButton>("超级按钮_新建"), 27, 28, 29);
    module::置超级按钮图片(w.get<forms::ImageButton>("超级按钮_修改"), 30, 31, 32);
    module::置超级按钮图片(w.get<forms::ImageButton>("超级按钮_删除"), 21, 22, 23);
    module::置超级按钮图片(w.get<forms::ImageButton>("超级按钮_审批"), 117, 118, 119);
    module::置超级按钮图片(w.get<forms::ImageButton>("超级按钮_终止"), 114, 115, 116);
    module::置超级按钮图片(w.get<forms::ImageButton>("超级按钮_进度"), 45, 46, 47);
    module::置超级按钮图片(w.get<forms::ImageButton>("超级按钮_统计"), 45, 46, 47);
    controller().初始化管理窗口();
}

} // namespace

void 显示下发任务管理() {
    module::runModalWindow(
        issuedTaskForm(),
        [](forms::Window& w) {
            addColumns(w);
            connectHandlers(w);
            onCreated(w);
        },
        module::boundTo(controller()));
}

} // namespace issuing
