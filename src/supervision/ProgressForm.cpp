/*
 * Describes the progress dialog as data: a text line, three filter boxes with an hour field, a
 * list with check boxes, and three buttons. The window code looks the controls up by these name
 * strings, so a control renamed here has to be renamed there too.
 */
#include "supervision/ProgressForm.h"

namespace supervision {

using forms::Kind;

// The spec is built on the first call and lives until the program ends, so callers may keep the
// reference.
const forms::FormSpec& progressForm() {
    static const forms::FormSpec spec{
        .name = "接受人进度",
        .caption = "接受人进度",
        .rect = {0, 0, 800, 480},
        .controls =
            {
                {"透明标签_任务", Kind::TransparentLabel, "", {8, 8, 776, 20}, "", 0, 0, "宋体"},
                {"选择框_未阅读", Kind::CheckBox, "", {8, 32, 84, 20}, "未阅读超过"},
                {.name = "编辑框_小时",
                 .kind = Kind::Edit,
                 .rect = {94, 32, 36, 20},
                 .text = "24",
                 .maxLength = 4,
                 .accessibleName = "未阅读超过的小时数"},
                {"标签_小时", Kind::Label, "", {134, 35, 30, 16}, "小时"},
                {"选择框_逾期", Kind::CheckBox, "", {176, 32, 60, 20}, "逾期"},
                {"选择框_待审核", Kind::CheckBox, "", {244, 32, 70, 20}, "待审核"},
                {"超级列表框_进度", Kind::ListView, "", {8, 58, 776, 350}, "", forms::CheckBoxes},
                {"超级按钮_催办", Kind::ImageButton, "", {528, 418, 80, 20}, "催 办"},
                {"超级按钮_打印", Kind::ImageButton, "", {616, 418, 80, 20}, "打 印"},
                {"超级按钮_关闭", Kind::ImageButton, "", {704, 418, 80, 20}, "关 闭"},
            },
        .defaultButtons = {"超级按钮_关闭"},
        .cancelButton = "超级按钮_关闭",
    };
    return spec;
}

} // namespace supervision
