// Picture groups: several pictures in one file, taken out by number. The file is "PGRP", a 32-bit
// little-endian count, then for each picture a 32-bit little-endian length and that many bytes of
// an image file (PNG).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace forms {

// The pictures of a group, or nothing when the bytes are not a well-formed group.
std::optional<std::vector<std::string>> parsePictureGroup(const std::string& bytes);
// Picture number n of the group, or the empty text when there is no such picture.
std::string pictureAt(const std::string& groupBytes, int n);
std::string makePictureGroup(const std::vector<std::string>& pictures);

} // namespace forms
