#include "issuing/IssuedTaskForm.h"

namespace issuing {

using namespace forms;

namespace {
ControlSpec control(const char* name, Kind kind, const char* parent, Rect rect, const char* text = "") {
    ControlSpec c;
    c.name = name;
    c.kind = kind;
    c.parent = parent;
    c.rect = rect;
    c.text = text;
    return c;
}
} // namespace

const FormSpec& issuedTaskForm() {
    static const FormSpec form = [] {
        FormSpec f;
        f.name = "下发任务管理";
        f.caption = "下发任务管理";
        f.rect = {50, 50, 640, 480};
        f.controls = {
            control("分组框1", Kind::GroupBox, "", {8, 8, 423, 434}, "任务列表"),
            control("超级列表框_列表", Kind::ListView, "分组框1", {8, 16, 406, 378}),
            control("超级按钮_新建", Kind::ImageButton, "分组框1", {166, 404, 80, 20}, "新建任务"),
            control("超级按钮_修改", Kind::ImageButton, "分组框1", {251, 404, 80, 20}, "修改任务"),
            control("超级按钮_删除", Kind::ImageButton, "", {344, 412, 80, 20}, "删除任务"),
            control("分组框2", Kind::GroupBox, "", {436, 8, 190, 434}, "任务完成情况"),
            control("超级列表框_审批", Kind::ListView, "分组框2", {8, 16, 174, 377}),
            control("超级按钮_审批", Kind::ImageButton, "分组框2", {17, 404, 80, 20}, "审核通过"),
            control("超级按钮_终止", Kind::ImageButton, "分组框2", {101, 404, 80, 20}, "任务终止"),
            // The supervisor's windows, in the free place left of 新建任务.
            control("超级按钮_进度", Kind::ImageButton, "分组框1", {8, 404, 76, 20}, "接受人进度"),
            control("超级按钮_统计", Kind::ImageButton, "分组框1", {86, 404, 76, 20}, "督办统计"),
        };
        const std::pair<const char*, const char*> shortcuts[] = {{"超级按钮_新建", "Ctrl+N"},
                                                                 {"超级按钮_删除", "Del"},
                                                                 {"超级按钮_审批", "Ctrl+Y"},
                                                                 {"超级按钮_终止", "Ctrl+T"}};
        for (auto& c : f.controls) {
            if (c.name == "超级列表框_审批") c.options = CheckBoxes; // ticked recipients are decided together
            for (const auto& [name, key] : shortcuts)
                if (c.name == name) c.shortcut = key;
        }
        f.defaultButtons = {"超级按钮_修改"};
        return f;
    }();
    return form;
}

} // namespace issuing
