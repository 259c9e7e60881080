/*
 * Describes the small 催办 dialog as data: a label for the recipients, a multi-line message box and
 * two image buttons. The spec is a function-local static, built on the first call and shared by
 * reference afterwards. Urging.cpp looks the controls up by these names, so a rename has to be
 * made in both places.
 */
#include "supervision/UrgeForm.h"

namespace supervision {

using forms::Kind;

const forms::FormSpec& urgeForm() {
    static const forms::FormSpec spec{
        .name = "催办",
        .caption = "催办",
        .rect = {0, 0, 360, 190},
        .controls =
            {
                {"标签_对象", Kind::Label, "", {8, 8, 336, 20}, ""},
                {"标签_说明", Kind::Label, "", {8, 30, 336, 16}, "催办说明（可不填，最多 200 字）："},
                {"编辑框_说明",
                 Kind::Edit,
                 "",
                 {8, 48, 336, 70},
                 "",
                 forms::MultiLine | forms::VerticalScroll,
                 200},
                {"超级按钮_确定", Kind::ImageButton, "", {176, 128, 80, 20}, "确 定"},
                {"超级按钮_取消", Kind::ImageButton, "", {264, 128, 80, 20}, "取 消"},
            },
        .defaultButtons = {"超级按钮_确定"},
        .cancelButton = "超级按钮_取消",
        .askBeforeDiscarding = true,
    };
    return spec;
}

} // namespace supervision
