#include "reading/TaskReviewForm.h"

namespace reading {

using forms::Kind;

const forms::FormSpec& taskReviewForm() {
    static const forms::FormSpec spec{
        .name = "任务查阅",
        .caption = "任务查阅",
        .rect = {0, 0, 360, 240},
        .controls =
            {
                {"透明标签_任务", Kind::TransparentLabel, "", {8, 8, 308, 20}, "", 0, 0, "宋体"},
                {"透明标签1", Kind::TransparentLabel, "", {8, 29, 60, 20}, "标    题：", 0, 0, "宋体"},
                {"编辑框_标题", Kind::Edit, "", {69, 29, 277, 20}, "", forms::ReadOnly},
                {"透明标签2", Kind::TransparentLabel, "", {8, 54, 60, 20}, "生效日期：", 0, 0, "宋体"},
                {"编辑框_生效日期", Kind::Edit, "", {69, 54, 105, 20}, "", forms::ReadOnly},
                {"透明标签3", Kind::TransparentLabel, "", {180, 54, 60, 20}, "终止日期：", 0, 0, "宋体"},
                {"编辑框_终止日期", Kind::Edit, "", {240, 54, 106, 20}, "", forms::ReadOnly},
                {"标签1", Kind::Label, "", {8, 79, 60, 20}, "任务内容："},
                {"编辑框_任务内容",
                 Kind::Edit,
                 "",
                 {69, 79, 278, 97},
                 "",
                 forms::ReadOnly | forms::MultiLine | forms::VerticalScroll},
                {"超级按钮_接受", Kind::ImageButton, "", {96, 182, 80, 20}, "接受任务"},
                {.name = "超级按钮_拒绝申请",
                 .kind = Kind::ImageButton,
                 .rect = {181, 182, 80, 20},
                 .text = "拒绝申请",
                 .shortcut = "Ctrl+R"},
                {"超级按钮_退出", Kind::ImageButton, "", {266, 182, 80, 20}, "退 出"},
                // Where no state moves a button: the history of the user's assignment.
                {.name = "超级按钮_历史",
                 .kind = Kind::ImageButton,
                 .rect = {8, 182, 80, 20},
                 .text = "任务历史",
                 .shortcut = "Ctrl+H"},
            },
        .defaultButtons = {"超级按钮_接受"},
        .cancelButton = "超级按钮_退出",
    };
    return spec;
}

} // namespace reading
