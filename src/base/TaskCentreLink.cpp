/*
 * Lets other windows act on the task centre while it is open: each function asks openTaskCentre()
 * first and leaves out the centre's part when that gives nullptr.
 */
#include "base/TaskCentreLink.h"

#include "base/CloseGuard.h"
#include "base/Module.h"
#include "base/State.h"

#include <optional>

namespace module {

namespace {
TaskCentre* openTaskCentre() {
    TaskCentre* centre = controllers().任务中心入口;
    forms::Window* w = centre ? centre->window() : nullptr;
    return w && !w->destroyed() ? centre : nullptr;
}
} // namespace

void guardingTaskCentre(const std::function<void()>& action) {
    // The optional keeps the guard alive beyond the if, until the action has returned or thrown.
    std::optional<CloseGuardScope> guard;
    if (TaskCentre* centre = openTaskCentre()) guard.emplace(centre->window()->handle());
    action();
}

void reloadTaskCentre() {
    if (TaskCentre* centre = openTaskCentre()) centre->载入任务列表(state().任务分组);
}

void reloadTaskCentreAfterLetter() {
    TaskCentre* centre = openTaskCentre();
    if (!centre) return;
    if (centre->showsLetterFolder())
        centre->切换列表();
    else
        centre->载入任务列表(state().任务分组);
}

} // namespace module
