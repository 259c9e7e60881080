/*
 * Caches skin files by path, and checks size and time of change on each request to decide whether
 * the stored bytes still hold. Both public methods go through current(), and the picture group is
 * split from the bytes only when first asked for.
 */
#include "base/SkinFiles.h"

#include "forms/PictureGroup.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace module {

namespace {

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

SkinFiles::File& SkinFiles::current(const std::string& path) {
    File& file = files_[path];
    struct stat status {};
    const bool found = !path.empty() && ::stat(path.c_str(), &status) == 0;
    // -1 marks a file that was not found, which keeps it apart from an empty file of size 0.
    const long long size = found ? static_cast<long long>(status.st_size) : -1;
    const std::time_t changed = found ? status.st_mtime : 0;
    // Replacing the whole entry also clears parsed, so the group is split again from the new
    // bytes.
    if (file.size != size || file.changed != changed)
        file = File{size, changed, found ? readWholeFile(path) : std::string(), false, std::nullopt};
    return file;
}

const std::string& SkinFiles::content(const std::string& path) {
    return current(path).bytes;
}

const std::optional<std::vector<std::string>>& SkinFiles::pictureGroup(const std::string& path) {
    File& file = current(path);
    if (!file.parsed) {
        file.group = forms::parsePictureGroup(file.bytes);
        file.parsed = true;
    }
    return file.group;
}

} // namespace module
