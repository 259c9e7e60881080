// The version text every stand-in answers from 系统接口_取版本信息, in the suite's form: twelve lines
// "key：value", each ending in CR LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace standin {

std::string versionText(std::string_view library, std::string_view version);
// The value of the 模块版本 line; nothing when the text has none.
std::optional<std::string> moduleVersion(std::string_view versionText);

} // namespace standin
