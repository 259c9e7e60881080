#include "reading/HistoryForm.h"

namespace reading {

using forms::Kind;

const forms::FormSpec& historyForm() {
    static const forms::FormSpec spec{
        .name = "任务历史",
        .caption = "任务历史",
        .rect = {0, 0, 520, 320},
        .controls =
            {
                {"透明标签_任务", Kind::TransparentLabel, "", {8, 8, 496, 20}, "", 0, 0, "宋体"},
                {.name = "超级列表框_历史",
                 .kind = Kind::ListView,
                 .rect = {8, 30, 496, 222},
                 .accessibleName = "分配历史"},
                {"超级按钮_关闭", Kind::ImageButton, "", {424, 260, 80, 20}, "关 闭"},
            },
        .defaultButtons = {"超级按钮_关闭"},
        .cancelButton = "超级按钮_关闭",
    };
    return spec;
}

} // namespace reading
