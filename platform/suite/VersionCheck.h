// The dependency check: each required sibling is loaded and its version text read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

// The groups of a version ("2.0.00.06.1127"), nothing when a group is not a number.
std::optional<std::vector<long>> versionGroups(std::string_view version);

// What is missing or too old, one line per requirement ("<file>,<version>,至少", lines separated by
// CR LF); empty when every requirement is met.
std::vector<std::string> unmetRequirements(std::string_view requirements);

} // namespace standin
