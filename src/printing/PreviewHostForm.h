// The controls of 预览生成窗口, the caption-less window shown while a report is built.
#pragma once

#include "forms/Forms.h"

namespace printing {

const forms::FormSpec& previewHostForm();

} // namespace printing
