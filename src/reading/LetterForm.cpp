#include "reading/LetterForm.h"

namespace reading {

using forms::Kind;

const forms::FormSpec& letterForm() {
    static const forms::FormSpec spec{
        .name = "任务信件",
        .caption = "",
        .rect = {0, 0, 360, 240},
        .controls =
            {
                {"透明标签_时间", Kind::TransparentLabel, "", {8, 8, 60, 20}, "发布时间：", 0, 0, "宋体"},
                {"编辑框_发布时间", Kind::Edit, "", {72, 8, 128, 20}},
                {"透明标签2", Kind::TransparentLabel, "", {8, 32, 60, 20}, "任务状态：", 0, 0, "宋体"},
                {"编辑框_任务状态", Kind::Edit, "", {72, 32, 128, 20}},
                {"透明标签1", Kind::TransparentLabel, "", {8, 56, 60, 20}, "所属任务：", 0, 0, "宋体"},
                {"编辑框_所属任务", Kind::Edit, "", {72, 56, 275, 20}},
                {"透明标签3", Kind::TransparentLabel, "", {8, 81, 60, 20}, "标    题：", 0, 0, "宋体"},
                {"编辑框_标题", Kind::Edit, "", {72, 81, 275, 20}, "", 0, 30},
                {"透明标签4", Kind::TransparentLabel, "", {8, 107, 60, 20}, "内　　容：", 0, 0, "宋体"},
                {"编辑框_内容",
                 Kind::Edit,
                 "",
                 {72, 107, 275, 70},
                 "",
                 forms::MultiLine | forms::VerticalScroll},
                {"超级按钮_发送", Kind::ImageButton, "", {96, 182, 80, 20}, "发  送"},
                {.name = "超级按钮_保存",
                 .kind = Kind::ImageButton,
                 .rect = {181, 182, 80, 20},
                 .text = "保  存",
                 .shortcut = "Ctrl+S"},
                {"超级按钮_退出", Kind::ImageButton, "", {266, 182, 80, 20}, "退  出"},
            },
        // A shown letter is answered with 新建 or 回复 where 发送 is hidden.
        .defaultButtons = {"超级按钮_发送", "超级按钮_保存"},
        .cancelButton = "超级按钮_退出",
        .askBeforeDiscarding = true,
    };
    return spec;
}

} // namespace reading
