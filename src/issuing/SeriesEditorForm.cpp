#include "issuing/SeriesEditorForm.h"

namespace issuing {

using forms::Kind;

const forms::FormSpec& seriesEditorForm() {
    static const forms::FormSpec spec = [] {
        forms::FormSpec f{"周期任务设置", "周期任务设置", {60, 60, 480, 380}, {}};
        const auto label = [&](const char* name, forms::Rect r, const char* text) {
            f.controls.push_back({name, Kind::TransparentLabel, "", r, text, 0, 0, "宋体"});
        };
        label("透明标签_部门", {8, 8, 60, 20}, "接收部门：");
        f.controls.push_back({"编辑框_接收部门",
                              Kind::Edit,
                              "",
                              {73, 8, 334, 28},
                              "",
                              forms::ReadOnly | forms::MultiLine | forms::VerticalScroll});
        f.controls.push_back({"超级按钮_添加部门", Kind::ImageButton, "", {412, 8, 55, 20}, "添加"});
        label("透明标签_职工", {8, 40, 60, 20}, "接收职工：");
        f.controls.push_back({"编辑框_接收职工",
                              Kind::Edit,
                              "",
                              {73, 40, 334, 28},
                              "",
                              forms::ReadOnly | forms::MultiLine | forms::VerticalScroll});
        f.controls.push_back({"超级按钮_添加职工", Kind::ImageButton, "", {412, 40, 55, 20}, "添加"});
        label("透明标签_标题", {8, 72, 60, 20}, "任务标题：");
        f.controls.push_back({"编辑框_任务标题", Kind::Edit, "", {73, 72, 334, 20}, "", 0, 30});
        label("透明标签_内容", {8, 96, 60, 20}, "任务内容：");
        f.controls.push_back({"编辑框_任务内容",
                              Kind::Edit,
                              "",
                              {73, 96, 393, 100},
                              "",
                              forms::MultiLine | forms::VerticalScroll});
        label("透明标签_周期", {8, 204, 60, 20}, "重复：");
        f.controls.push_back(
            {"组合框_周期", Kind::ComboBox, "", {73, 204, 150, 200}, "", forms::DropDownList});
        label("透明标签_数", {232, 204, 30, 20}, "N：");
        f.controls.push_back({"编辑框_数", Kind::Edit, "", {262, 204, 40, 20}, "1", 0, 3});
        label("透明标签_星期", {8, 230, 60, 20}, "星期：");
        const char* names[] = {"一", "二", "三", "四", "五", "六", "日"};
        for (int d = 0; d < 7; ++d)
            f.controls.push_back({weekdayBoxes[d], Kind::CheckBox, "", {73 + d * 48, 230, 44, 20}, names[d]});
        label("透明标签_首日", {8, 256, 60, 20}, "首日：");
        f.controls.push_back({"日期框_首日", Kind::DatePicker, "", {73, 256, 122, 20}});
        f.controls.push_back({"选择框_末日", Kind::CheckBox, "", {212, 256, 60, 20}, "末日"});
        f.controls.push_back({"日期框_末日", Kind::DatePicker, "", {274, 256, 122, 20}});
        f.controls.back().accessibleName = "末日日期"; // its check box names the choice, not the date
        label("透明标签_工作日", {8, 282, 64, 20}, "办理工作日：");
        f.controls.push_back({"编辑框_工作日", Kind::Edit, "", {73, 282, 40, 20}, "1", 0, 3});
        label("透明标签_补发", {130, 282, 60, 20}, "补发期数：");
        f.controls.push_back({"编辑框_补发", Kind::Edit, "", {192, 282, 40, 20}, "1", 0, 2});
        f.controls.push_back({"选择框_暂停", Kind::CheckBox, "", {250, 282, 60, 20}, "暂停"});
        f.controls.push_back({"超级按钮_保存", Kind::ImageButton, "", {300, 312, 80, 20}, "保  存"});
        f.controls.push_back({"超级按钮_退出", Kind::ImageButton, "", {385, 312, 80, 20}, "退  出"});
        f.defaultButtons = {"超级按钮_保存"};
        f.cancelButton = "超级按钮_退出";
        f.askBeforeDiscarding = true;
        return f;
    }();
    return spec;
}

} // namespace issuing
