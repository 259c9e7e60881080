// The file that stands for a sibling library on this platform: the sibling's name as the suite
// writes it ("BASE_SERVICES.dll", "help_viewer") lowercased, with ".so" in place of ".dll", so that
// both spellings of a sibling reach one file.
#pragma once

#include <string>
#include <string_view>

namespace suite {

inline std::string libraryFile(std::string_view sibling) {
    std::string stem(sibling);
    for (char& c : stem)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (stem.ends_with(".dll")) stem.resize(stem.size() - 4);
    return stem + ".so";
}

} // namespace suite
