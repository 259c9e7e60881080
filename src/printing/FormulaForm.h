// The controls of the formula windows 公式设置 (add) and 修改公式设置 (modify): one layout, two captions.
#pragma once

#include "forms/Forms.h"

namespace printing {

const forms::FormSpec& formulaForm(bool modify);

} // namespace printing
