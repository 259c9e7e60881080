// The skin's picture files, kept while the module is loaded: every window skins each of its image
// buttons from the same picture group, and reading and splitting that file again for every button
// took most of the processor time a window needed to open. A file whose size or time of change is
// no longer what it was when read is read again.
#pragma once

#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace module {

class SkinFiles {
  public:
    // The whole content of the file, or the empty text when it cannot be read.
    const std::string& content(const std::string& path);
    // The pictures of a picture group file, or nothing when it holds no well-formed group.
    const std::optional<std::vector<std::string>>& pictureGroup(const std::string& path);

  private:
    struct File {
        long long size = -1;
        std::time_t changed = 0;
        std::string bytes;
        bool parsed = false;
        std::optional<std::vector<std::string>> group;
    };
    File& current(const std::string& path);

    std::map<std::string, File> files_;
};

} // namespace module
