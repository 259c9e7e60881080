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
    std::string pictures[3];
    const int numbers[3] = {normal, hover, pressed};
    for (int i = 0; i < 3; ++i) {
        const std::string group = readWholeFile(suite::services().界面色_取超级按钮图片组());
        pictures[i] = forms::pictureAt(group, numbers[i]);
    }
    button.setPictures(pictures[0], pictures[1], pictures[2]);
}

} // namespace module
