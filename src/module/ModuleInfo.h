// The module's descriptive texts (UTF-8; the exports hand them out in GBK).
#pragma once

#include <string>

namespace module {

// The sibling modules required, one line "<file>,<version>,至少" each, CR LF between lines.
const std::string& 依赖需求文本();
// Twelve lines "key：value", each ending in CR LF.
const std::string& versionText();
// The declarations of the three window-opening exports in the host's declaration notation.
const std::string& interfaceText();

} // namespace module
