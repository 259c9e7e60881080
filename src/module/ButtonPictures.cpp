#include "module/ButtonPictures.h"

#include "forms/PictureGroup.h"
#include "module/State.h"
#include "suite/Suite.h"

#include <fstream>
#include <sstream>

namespace module {

std::string readWholeFile(const std::string& path) {
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void 置超级按钮图片(forms::ImageButton& button, int normal, int hover, int pressed) {
    breadcrumb("007_2001_001");
    // One reading of the group serves all three pictures.
    const auto group = forms::parsePictureGroup(readWholeFile(suite::services().界面色_取超级按钮图片组()));
    const auto picture = [&group](int n) {
        return group && n >= 0 && n < int(group->size()) ? (*group)[n] : std::string();
    };
    button.setPictures(picture(normal), picture(hover), picture(pressed));
}

} // namespace module
