#include "base/ButtonPictures.h"

#include "base/Module.h"
#include "base/SkinFiles.h"
#include "base/State.h"
#include "suite/Suite.h"

namespace module {

void 置超级按钮图片(forms::ImageButton& button, int normal, int hover, int pressed) {
    breadcrumb("007_2001_001");
    const auto& group = skinFiles().pictureGroup(suite::services().界面色_取超级按钮图片组());
    const auto picture = [&group](int n) {
        return group && n >= 0 && n < int(group->size()) ? (*group)[n] : std::string();
    };
    button.setPictures(picture(normal), picture(hover), picture(pressed));
}

} // namespace module
