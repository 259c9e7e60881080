// What the windows opened from the task centre need of it: its window for the close guard, and the reload
// of its current list after a change.
#pragma once

#include <functional>

namespace taskcentre {

// Runs the action with the close guard on the task centre window, when that window is open.
void guardingTaskCentre(const std::function<void()>& action);

// Has the open task centre reload the list of its selected task group.
void reloadTaskCentre();
// Has the open task centre reload the list its tree shows: the task group or the letter folder.
void reloadTaskCentreView();

} // namespace taskcentre
