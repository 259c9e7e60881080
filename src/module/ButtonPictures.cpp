#include "module/ButtonPictures.h"

#include "module/Module.h"
#include "module/SkinFiles.h"
#include "module/State.h"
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
