/*
 * Describes the two windows of the statistics as data: the controls with their places, texts and
 * keys. StatisticsWindow.cpp finds the controls by the names given here, so a control renamed here
 * must be renamed there as well. Each description is built on the first call and then shared by
 * reference.
 */
#include "supervision/StatisticsForm.h"

namespace supervision {

using forms::Kind;

// The window fills 透明标签_范围, the boxes and the list's columns at run time, so they are empty here.
// 图片框_图表 is 796 by 200, and StatisticsWindow.cpp repeats both numbers to scale the chart: resizing
// the box means changing them there too. 统计 is the default button, so that the figures can be
// counted again from the keyboard.
const forms::FormSpec& statisticsForm() {
    static const forms::FormSpec spec{
        .name = "督办统计",
        .caption = "督办统计",
        .rect = {0, 0, 830, 600},
        .controls =
            {
                {"标签_期间", Kind::Label, "", {8, 11, 36, 16}, "期间："},
                {.name = "组合框_口径",
                 .kind = Kind::ComboBox,
                 .rect = {44, 8, 96, 20},
                 .options = forms::DropDownList,
                 .accessibleName = "统计口径"},

                {.name = "日期框_开始",
                 .kind = Kind::DatePicker,
                 .rect = {146, 8, 110, 20},
                 .accessibleName = "开始日期"},

                {"标签_至", Kind::Label, "", {260, 11, 16, 16}, "至"},
                {.name = "日期框_结束",
                 .kind = Kind::DatePicker,
                 .rect = {278, 8, 110, 20},
                 .accessibleName = "结束日期"},

                {.name = "组合框_部门",
                 .kind = Kind::ComboBox,
                 .rect = {396, 8, 150, 20},
                 .options = forms::DropDownList,
                 .accessibleName = "部门"},

                {"选择框_按人员", Kind::CheckBox, "", {554, 8, 80, 20}, "按人员"},
                {"超级按钮_统计", Kind::ImageButton, "", {640, 8, 80, 20}, "统 计"},
                {"透明标签_范围", Kind::TransparentLabel, "", {8, 34, 796, 18}, "", 0, 0, "宋体"},
                {"图片框_图表", Kind::PictureBox, "", {8, 54, 796, 200}},
                {.name = "超级列表框_统计",
                 .kind = Kind::ListView,
                 .rect = {8, 260, 796, 270},
                 .accessibleName = "统计表"},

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
        .defaultButtons = {"超级按钮_统计"},
        .cancelButton = "超级按钮_关闭",
    };
    return spec;
}

// 超级按钮_关闭 is both default and cancel button, as the window has nothing to confirm. The entries of
// 组合框_类别 come from figureChoices(), whose order gives their index its meaning.
const forms::FormSpec& statisticsDetailForm() {
    static const forms::FormSpec spec{
        .name = "督办明细",
        .caption = "督办明细",
        .rect = {0, 0, 640, 400},
        .controls =
            {
                {"透明标签_明细", Kind::TransparentLabel, "", {8, 8, 616, 18}, "", 0, 0, "宋体"},
                {.name = "超级列表框_明细",
                 .kind = Kind::ListView,
                 .rect = {8, 30, 616, 302},
                 .accessibleName = "任务分配明细"},
                {"标签_类别", Kind::Label, "", {8, 341, 40, 16}, "类别："},
                {"组合框_类别", Kind::ComboBox, "", {48, 338, 110, 20}, "", forms::DropDownList},
                {"透明标签_提示",
                 Kind::TransparentLabel,
                 "",
                 {168, 340, 360, 18},
                 "双击一行，查看该任务的接受人进度。",
                 0,
                 0,
                 "宋体"},
                {"超级按钮_关闭", Kind::ImageButton, "", {544, 338, 80, 20}, "关 闭"},
            },
        .defaultButtons = {"超级按钮_关闭"},
        .cancelButton = "超级按钮_关闭",
    };
    return spec;
}

} // namespace supervision
