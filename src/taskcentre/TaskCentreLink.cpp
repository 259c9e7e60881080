#include "taskcentre/TaskCentreLink.h"

#include "module/CloseGuard.h"
#include "module/Module.h"
#include "module/State.h"
#include "taskcentre/TaskCentreController.h"

#include <optional>

namespace taskcentre {

namespace {
forms::Window* taskCentreWindow() {
    auto& controller = module::controllers().任务中心;
    forms::Window* w = controller ? controller->window() : nullptr;
    return w && !w->destroyed() ? w : nullptr;
}
} // namespace

void guardingTaskCentre(const std::function<void()>& action) {
    std::optional<module::CloseGuardScope> guard;
    if (forms::Window* w = taskCentreWindow()) guard.emplace(w->handle());
    action();
}

void reloadTaskCentre() {
    if (taskCentreWindow()) module::controllers().任务中心->载入任务列表(module::state().任务分组);
}

void reloadTaskCentreView() {
    if (taskCentreWindow()) module::controllers().任务中心->切换列表();
}

} // namespace taskcentre
