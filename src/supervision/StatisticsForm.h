#pragma once

#include "forms/Forms.h"

namespace supervision {

// "督办统计": the figures of a period per department or per employee, with their chart.
const forms::FormSpec& statisticsForm();
// "督办明细": the assignments behind one line of the statistics.
const forms::FormSpec& statisticsDetailForm();

} // namespace supervision
