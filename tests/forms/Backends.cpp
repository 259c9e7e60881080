#include "Backends.h"

#include "headless/Headless.h"

#include <algorithm>

// To run the contract tests on another backend, add its factory here and its library to libs.cmake.
std::vector<BackendFactory> backendFactories() {
    return {
        {"headless", [] { return std::unique_ptr<forms::Backend>(headless::makeHeadlessBackend()); }},
        nativeBackendFactory(),
    };
}

forms::FormSpec sampleFormFor(const BackendFactory& factory) {
    forms::FormSpec form = sampleForm();
    std::vector<std::string> left;
    std::erase_if(form.controls, [&](const forms::ControlSpec& c) {
        const bool out = std::ranges::count(factory.notBuilt, c.kind) || std::ranges::count(left, c.parent);
        if (out) left.push_back(c.name);
        return out;
    });
    return form;
}

forms::FormSpec sampleForm() {
    using forms::Kind;
    return {
        .name = "样例",
        .caption = "样例窗口",
        .rect = {50, 50, 800, 600},
        .controls =
            {
                {.name = "分组框1", .kind = Kind::GroupBox, .rect = {5, 5, 780, 100}, .text = "搜索"},
                {.name = "透明标签1",
                 .kind = Kind::TransparentLabel,
                 .parent = "分组框1",
                 .rect = {8, 16, 60, 16},
                 .text = "查询条件："},
                {.name = "编辑框_查询",
                 .kind = Kind::Edit,
                 .parent = "分组框1",
                 .rect = {73, 16, 200, 20},
                 .text = "初始文字",
                 .maxLength = 4},
                {.name = "选择框1",
                 .kind = Kind::CheckBox,
                 .parent = "分组框1",
                 .rect = {280, 16, 70, 16},
                 .text = "模糊查询"},
                {.name = "超级按钮_查询",
                 .kind = Kind::ImageButton,
                 .parent = "分组框1",
                 .rect = {360, 16, 80, 20},
                 .text = "查询"},
                {.name = "标签1", .kind = Kind::Label, .rect = {6, 110, 169, 24}, .text = "任务管理："},
                {.name = "编辑框_内容",
                 .kind = Kind::Edit,
                 .rect = {6, 140, 300, 60},
                 .options = forms::ReadOnly | forms::MultiLine | forms::VerticalScroll},
                {.name = "按钮1", .kind = Kind::Button, .rect = {310, 140, 60, 20}, .text = "确定"},
                {.name = "按钮_禁用",
                 .kind = Kind::Button,
                 .rect = {380, 140, 60, 20},
                 .text = "禁用",
                 .options = forms::Disabled},
                {.name = "图形按钮_最小化1",
                 .kind = Kind::GraphicButton,
                 .rect = {450, 140, 16, 16},
                 .options = forms::Hidden},
                {.name = "单选框1", .kind = Kind::RadioButton, .rect = {6, 210, 60, 16}, .text = "甲"},
                {.name = "单选框2", .kind = Kind::RadioButton, .rect = {70, 210, 60, 16}, .text = "乙"},
                {.name = "组合框_跳到",
                 .kind = Kind::ComboBox,
                 .rect = {140, 210, 56, 20},
                 .options = forms::DropDownList},
                {.name = "组合框_输入",
                 .kind = Kind::ComboBox,
                 .rect = {200, 210, 100, 20},
                 .text = "可输入"},
                {.name = "日期框_开始", .kind = Kind::DatePicker, .rect = {310, 210, 100, 20}},
                {.name = "超级列表框_列表",
                 .kind = Kind::ListView,
                 .rect = {6, 240, 300, 100},
                 .fontFamily = "宋体"},
                {.name = "超级列表框_勾选",
                 .kind = Kind::ListView,
                 .rect = {310, 240, 300, 100},
                 .options = forms::CheckBoxes},
                {.name = "树型框1", .kind = Kind::TreeView, .rect = {6, 350, 180, 100}},
                {.name = "树型框_勾选",
                 .kind = Kind::TreeView,
                 .rect = {190, 350, 180, 100},
                 .options = forms::CheckBoxes},
                {.name = "列表框1", .kind = Kind::CheckListBox, .rect = {380, 350, 100, 100}},
                {.name = "选择夹1",
                 .kind = Kind::TabControl,
                 .rect = {490, 350, 200, 100},
                 .text = "第一页\n第二页"},
                {.name = "编辑框_第二页",
                 .kind = Kind::Edit,
                 .parent = "选择夹1",
                 .rect = {8, 30, 100, 20},
                 .page = 1},
                {.name = "颜色框1", .kind = Kind::ColorPicker, .rect = {700, 350, 60, 20}},
                {.name = "状态条1",
                 .kind = Kind::StatusBar,
                 .rect = {0, 547, 794, 20},
                 .text = "操作员：\n\n当前时间："},
                {.name = "工具条", .kind = Kind::ToolBar, .rect = {0, 460, 793, 55}, .fontFamily = "宋体"},
                {.name = "分隔条_纵向",
                 .kind = Kind::Splitter,
                 .rect = {186, 350, 3, 100},
                 .options = forms::Vertical},
                {.name = "图片框1", .kind = Kind::PictureBox, .rect = {8, 8, 48, 48}},
                {.name = "外形框_外形", .kind = Kind::Frame, .rect = {200, 520, 548, 24}},
                {.name = "标签_页", .kind = Kind::Label, .parent = "外形框_外形", .rect = {294, 2, 77, 20}},
            },
    };
}
