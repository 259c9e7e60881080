#pragma once

#include "forms/Forms.h"

namespace issuing {

// "周期任务设置": a recurring task's recipients, title, content and recurrence.
const forms::FormSpec& seriesEditorForm();

// The weekday check boxes, Monday first.
inline constexpr const char* weekdayBoxes[] = {"选择框_周一", "选择框_周二", "选择框_周三", "选择框_周四",
                                               "选择框_周五", "选择框_周六", "选择框_周日"};

} // namespace issuing
