#pragma once

#include "forms/Forms.h"

namespace supervision {

// "催办": the issuer's short message to the recipients he urges.
const forms::FormSpec& urgeForm();

} // namespace supervision
