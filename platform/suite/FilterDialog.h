// The filter dialog: the user picks one of the display schemes of a list code.
#pragma once

#include "Schemes.h"

#include <string>
#include <vector>

namespace standin {

// The chosen scheme's number, or empty when cancelled. The forms observer may answer the dialog
// "筛选" (detail: the list code) in place of the user.
std::string chooseDisplayScheme(const std::string& listCode, const std::vector<DisplayScheme>& schemes,
                                const std::string& current);

} // namespace standin
