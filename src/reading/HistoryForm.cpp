#include "reading/HistoryForm.h"

namespace reading {

using forms::Kind;

const forms::FormSpec& historyForm() {
    static const forms::FormSpec spec{
        "任务历史",
        "任务历史",
        {0, 0, 520, 320},
        {
            {"透明标签_任务", Kind::TransparentLabel, "", {8, 8, 496, 20}, "", 0, 0, "宋体"},
            {"超级列表框_历史", Kind::ListView, "", {8, 30, 496, 222}},
            {"超级按钮_关闭", Kind::ImageButton, "", {424, 260, 80, 20}, "关 闭"},
        },
    };
    return spec;
}

} // namespace reading
