#include "issuing/TaskEditorWindow.h"

#include "base/ButtonPictures.h"
#include "base/ModalWindow.h"
#include "base/Module.h"
#include "base/State.h"
#include "base/TaskCentreLink.h"
#include "issuing/TaskEditorController.h"
#include "issuing/TaskEditorForm.h"
#include "suite/Suite.h"

namespace issuing {

namespace {

using module::breadcrumb;

任务编辑控制器& controller() {
    return *module::controllers().任务编辑;
}

void connectHandlers(forms::Window& w) {
    w.get<forms::ImageButton>("超级按钮_添加部门").onClick = [] {
        breadcrumb("007_2004_001");
        module::guardingTaskCentre([] { controller().选择接收部门(); });
    };
    w.get<forms::ImageButton>("超级按钮_添加职工").onClick = [] {
        breadcrumb("007_2004_002");
        module::guardingTaskCentre([] { controller().选择接收职工(); });
    };
    w.get<forms::ImageButton>("超级按钮_修改发送").onClick = [] {
        breadcrumb("007_2004_006");
        controller().校验并提交();
    };
    // Nothing is written; the recipient selection keeps its values until the next opening.
    w.get<forms::ImageButton>("超级按钮_退出").onClick = [&w] {
        breadcrumb("007_2004_005");
        w.destroy();
    };
}

void onCreated(forms::Window& w) {
    breadcrumb("007_2004_003");
    w.setBackColor(static_cast<forms::Color>(suite::services().界面色_取背景颜色()));
    module::置超级按钮图片(w.get<forms::ImageButton>("超级按钮_退出"), 45, 46, 47);
    module::置超级按钮图片(w.get<forms::ImageButton>("超级按钮_添加职工"), 60, 61, 62);
    module::置超级按钮图片(w.get<forms::ImageButton>("超级按钮_修改发送"), 105, 106, 107);
    module::置超级按钮图片(w.get<forms::ImageButton>("超级按钮_添加部门"), 57, 58, 59);
    controller().初始化编辑窗口();
}

} // namespace

void 显示任务编辑() {
    module::runModalWindow(
        taskEditorForm(),
        [](forms::Window& w) {
            connectHandlers(w);
            onCreated(w);
        },
        module::boundTo(controller()));
}

} // namespace issuing
