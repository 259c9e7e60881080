// The controls of the print settings window 打印预览设置.
#pragma once

#include "forms/Forms.h"

namespace printing {

const forms::FormSpec& printSettingsForm();

} // namespace printing
