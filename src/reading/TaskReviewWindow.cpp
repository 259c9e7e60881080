#include "reading/TaskReviewWindow.h"

#include "base/ButtonPictures.h"
#include "base/ModalWindow.h"
#include "base/Module.h"
#include "base/State.h"
#include "base/TaskCentreLink.h"
#include "reading/AssignmentHistory.h"
#include "reading/HistoryWindow.h"
#include "reading/TaskReviewController.h"
#include "reading/TaskReviewForm.h"
#include "suite/Suite.h"

namespace reading {

namespace {

void windowCreated(forms::Window& window, 任务查阅控制器& controller) {
    module::breadcrumb("007_2005_001");
    const auto background = static_cast<forms::Color>(suite::services().界面色_取背景颜色());
    window.setBackColor(background);
    window.control("标签1").setBackColor(background);
    module::置超级按钮图片(window.get<forms::ImageButton>("超级按钮_退出"), 45, 46, 47);
    module::置超级按钮图片(window.get<forms::ImageButton>("超级按钮_接受"), 108, 109, 110);
    module::置超级按钮图片(window.get<forms::ImageButton>("超级按钮_拒绝申请"), 111, 112, 113);
    module::置超级按钮图片(window.get<forms::ImageButton>("超级按钮_历史"), 45, 46, 47);
    controller.设置按钮();
}

void connectHandlers(forms::Window& window, 任务查阅控制器& controller) {
    window.get<forms::ImageButton>("超级按钮_接受").onClick = [&controller] {
        module::breadcrumb("007_2005_004");
        module::guardingTaskCentre([&controller] { controller.执行主按钮(); });
    };
    window.get<forms::ImageButton>("超级按钮_拒绝申请").onClick = [&controller] {
        module::breadcrumb("007_2005_005");
        module::guardingTaskCentre([&controller] { controller.执行拒绝按钮(); });
    };
    window.get<forms::ImageButton>("超级按钮_退出").onClick = [&window] {
        module::breadcrumb("007_2005_003");
        window.destroy();
    };
    window.get<forms::ImageButton>("超级按钮_历史").onClick = [] {
        module::guardingTaskCentre([] {
            const auto& s = module::state();
            if (const auto assignment = assignmentOf(s.当前职工编号, s.当前任务编号))
                显示分配历史(*assignment);
            else
                forms::showMessageBox({.text = "您在该任务上还没有分配记录。",
                                       .title = "任务历史",
                                       .icon = forms::Icon::Information,
                                       .buttons = forms::Buttons::Ok});
        });
    };
}

} // namespace

void 显示任务查阅() {
    任务查阅控制器& controller = *module::controllers().任务查阅;
    module::runModalWindow(
        taskReviewForm(),
        [&controller](forms::Window& window) {
            connectHandlers(window, controller);
            windowCreated(window, controller);
        },
        module::boundTo(controller));
}

} // namespace reading
