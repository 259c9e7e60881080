#include "issuing/TaskEditorForm.h"

namespace issuing {

using namespace forms;

namespace {
ControlSpec control(const char* name, Kind kind, Rect rect, const char* text = "", unsigned options = 0) {
    ControlSpec c;
    c.name = name;
    c.kind = kind;
    c.rect = rect;
    c.text = text;
    c.options = options;
    return c;
}

ControlSpec label(const char* name, int top, const char* text) {
    ControlSpec c = control(name, Kind::TransparentLabel, {8, top, 60, 20}, text);
    c.fontFamily = "宋体";
    return c;
}
} // namespace

const FormSpec& taskEditorForm() {
    static const FormSpec form = [] {
        const unsigned box = ReadOnly | MultiLine | VerticalScroll;
        FormSpec f;
        f.name = "任务编辑";
        f.rect = {50, 50, 480, 360};
        ControlSpec title = control("编辑框_任务标题", Kind::Edit, {73, 120, 334, 20});
        title.maxLength = 30;
        f.controls = {
            label("透明标签1", 8, "接收部门："),
            control("编辑框_接收部门", Kind::Edit, {73, 8, 334, 28}, "", box),
            control("超级按钮_添加部门", Kind::ImageButton, {412, 8, 55, 20}, "添加"),
            label("透明标签8", 40, "接收职工："),
            control("编辑框_接收职工", Kind::Edit, {73, 40, 334, 28}, "", box),
            control("超级按钮_添加职工", Kind::ImageButton, {412, 40, 55, 20}, "添加"),
            label("透明标签2", 72, "生效日期："),
            control("日期框_生效日期", Kind::DatePicker, {73, 72, 122, 20}),
            label("透明标签3", 96, "终止日期："),
            control("日期框_终止日期", Kind::DatePicker, {73, 96, 122, 20}),
            label("透明标签6", 120, "任务标题："),
            title,
            label("透明标签7", 144, "任务内容："),
            control("编辑框_任务内容", Kind::Edit, {73, 144, 393, 152}, "", MultiLine | VerticalScroll),
            control("超级按钮_修改发送", Kind::ImageButton, {300, 301, 80, 20}, "发放任务"),
            control("超级按钮_退出", Kind::ImageButton, {385, 301, 80, 20}, "退  出"),
        };
        f.controls[2].shortcut = "Ctrl+D"; // 添加部门
        f.controls[5].shortcut = "Ctrl+E"; // 添加职工
        f.defaultButtons = {"超级按钮_修改发送"};
        f.cancelButton = "超级按钮_退出";
        f.askBeforeDiscarding = true;
        return f;
    }();
    return form;
}

} // namespace issuing
