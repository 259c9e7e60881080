#include "supervision/StatisticsForm.h"

namespace supervision {

using forms::Kind;

const forms::FormSpec& statisticsForm() {
    static const forms::FormSpec spec{
        "督办统计",
        "督办统计",
        {0, 0, 830, 600},
        {
            {"标签_期间", Kind::Label, "", {8, 11, 36, 16}, "期间："},
            {"组合框_口径", Kind::ComboBox, "", {44, 8, 96, 20}, "", forms::DropDownList},
            {"日期框_开始", Kind::DatePicker, "", {146, 8, 110, 20}},
            {"标签_至", Kind::Label, "", {260, 11, 16, 16}, "至"},
            {"日期框_结束", Kind::DatePicker, "", {278, 8, 110, 20}},
            {"组合框_部门", Kind::ComboBox, "", {396, 8, 150, 20}, "", forms::DropDownList},
            {"选择框_按人员", Kind::CheckBox, "", {554, 8, 80, 20}, "按人员"},
            {"超级按钮_统计", Kind::ImageButton, "", {640, 8, 80, 20}, "统 计"},
            {"透明标签_范围", Kind::TransparentLabel, "", {8, 34, 796, 18}, "", 0, 0, "宋体"},
            {"图片框_图表", Kind::PictureBox, "", {8, 54, 796, 200}},
            {"超级列表框_统计", Kind::ListView, "", {8, 260, 796, 270}},
            {"透明标签_提示",
             Kind::TransparentLabel,
             "",
             {8, 540, 440, 18},
             "双击一行，列出其中的任务分配。",
             0,
             0,
             "宋体"},
            {"超级按钮_打印", Kind::ImageButton, "", {636, 538, 80, 20}, "打 印"},
            {"超级按钮_关闭", Kind::ImageButton, "", {724, 538, 80, 20}, "关 闭"},
        },
    };
    return spec;
}

const forms::FormSpec& statisticsDetailForm() {
    static const forms::FormSpec spec{
        "督办明细",
        "督办明细",
        {0, 0, 640, 400},
        {
            {"透明标签_明细", Kind::TransparentLabel, "", {8, 8, 616, 18}, "", 0, 0, "宋体"},
            {"超级列表框_明细", Kind::ListView, "", {8, 30, 616, 302}},
            {"透明标签_提示",
             Kind::TransparentLabel,
             "",
             {8, 340, 440, 18},
             "双击一行，查看该任务的接受人进度。",
             0,
             0,
             "宋体"},
            {"超级按钮_关闭", Kind::ImageButton, "", {544, 338, 80, 20}, "关 闭"},
        },
    };
    return spec;
}

} // namespace supervision
