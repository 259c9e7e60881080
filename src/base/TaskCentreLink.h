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
    // Whether the tree's selected node is a letter folder.
    virtual bool showsLetterFolder() const = 0;

  protected:
    ~TaskCentre() = default;
};

// Runs the action with the close guard on the task centre window, when that window is open.
void guardingTaskCentre(const std::function<void()>& action);

// Has the open task centre reload the list of its selected task group.
void reloadTaskCentre();
// After a letter: has the open task centre reload the letter folder its tree shows, else the list of
// the last task group (also after a search, or with a node that lists nothing selected).
void reloadTaskCentreAfterLetter();

} // namespace module
