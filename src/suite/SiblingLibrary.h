// Loading a sibling library of the suite by the name the suite writes for it.
#pragma once

#include <string>
#include <string_view>

namespace suite {

// The file that stands for a sibling on this platform: the sibling's name as the suite writes it
// ("BASE_SERVICES.dll", "help_viewer") lowercased, with ".so" in place of ".dll", so that both
// spellings of a sibling reach one file.
std::string libraryFile(std::string_view sibling);

// The sibling's library, loaded as the calling program finds it by bare file name; nullptr when it
// cannot be loaded, with the reason in error.
void* openSibling(std::string_view sibling, std::string& error);

} // namespace suite
