#include "reading/LetterWindow.h"

#include "base/ButtonPictures.h"
#include "base/ModalWindow.h"
#include "base/Module.h"
#include "base/State.h"
#include "reading/LetterController.h"
#include "reading/LetterForm.h"
#include "suite/Suite.h"

namespace reading {

namespace {

void windowCreated(forms::Window& window, 任务信件控制器& controller) {
    module::breadcrumb("007_2006_001");
    window.setBackColor(static_cast<forms::Color>(suite::services().界面色_取背景颜色()));
    module::置超级按钮图片(window.get<forms::ImageButton>("超级按钮_保存"), 48, 49, 50);
    module::置超级按钮图片(window.get<forms::ImageButton>("超级按钮_退出"), 45, 46, 47);
    module::置超级按钮图片(window.get<forms::ImageButton>("超级按钮_发送"), 120, 121, 122);
    controller.初始化信件窗口();
}

void connectHandlers(forms::Window& window, 任务信件控制器& controller) {
    window.get<forms::ImageButton>("超级按钮_发送").onClick = [&controller] {
        module::breadcrumb("007_2006_003");
        controller.执行发送按钮();
    };
    window.get<forms::ImageButton>("超级按钮_保存").onClick = [&controller] {
        module::breadcrumb("007_2006_004");
        controller.执行保存按钮();
    };
    window.get<forms::ImageButton>("超级按钮_退出").onClick = [&window] {
        module::breadcrumb("007_2006_005");
        window.destroy();
    };
}

} // namespace

void 显示任务信件() {
    任务信件控制器& controller = *module::controllers().任务信件;
    module::runModalWindow(
        letterForm(),
        [&controller](forms::Window& window) {
            connectHandlers(window, controller);
            windowCreated(window, controller);
        },
        module::boundTo(controller));
}

} // namespace reading
