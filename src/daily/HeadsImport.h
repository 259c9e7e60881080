// The heads and supervisors of the departments (zg_rw_department_heads), replaced from a file of
// lines "department,head,supervisor": the department's 类别编号 and two employee numbers, either
// of which may be empty (the parent department's then serves).
#pragma once

#include "daily/CalendarStore.h"

#include <string_view>

namespace daily {

// Replaces the table in one transaction: a malformed line, an unknown department or employee, or
// a department named twice loads nothing and is named.
ImportResult importHeads(std::string_view fileUtf8);

} // namespace daily
