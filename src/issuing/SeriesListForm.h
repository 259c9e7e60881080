#pragma once

#include "forms/Forms.h"

namespace issuing {

// "周期任务": the issuer's recurring tasks and the occurrences of the selected one.
const forms::FormSpec& seriesListForm();

} // namespace issuing
