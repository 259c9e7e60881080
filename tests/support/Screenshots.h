// Where tests save the pictures of their windows for a person to look at: build/screenshots.
#pragma once

#include <filesystem>

namespace testing_support {

inline std::filesystem::path screenshotDirectory() {
    const auto dir =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace testing_support
