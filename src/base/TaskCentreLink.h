// What the windows opened from the task centre need of it: its window for the close guard, and the
// reload of its current list after a change. The task centre's controller answers through the
// interface below, which the module registers with the controllers it makes, so that the windows
// below the task centre never include it.
#pragma once

#include "forms/Forms.h"

#include <functional>

namespace module {

class TaskCentre {
  public:
    // The open task centre window, or nullptr.
    virtual forms::Window* window() const = 0;
    virtual void 载入任务列表(int group) = 0;
    virtual void 切换列表() = 0;

  protected:
    ~TaskCentre() = default;
};

// Runs the action with the close guard on the task centre window, when that window is open.
void guardingTaskCentre(const std::function<void()>& action);

// Has the open task centre reload the list of its selected task group.
void reloadTaskCentre();
// Has the open task centre reload the list its tree shows: the task group or the letter folder.
void reloadTaskCentreView();

} // namespace module
