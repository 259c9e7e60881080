#include "taskcentre/TaskCentreForm.h"

namespace taskcentre {

using forms::Kind;

const forms::FormSpec& 任务中心窗体() {
    static const forms::FormSpec form = [] {
        forms::FormSpec f{"任务中心", "Quorvex企业管理系统_下发任务通知管理", {50, 50, 800, 600}, {}};
        auto add = [&f](forms::ControlSpec c) { f.controls.push_back(std::move(c)); };
        add({"图片框1", Kind::PictureBox, "", {8, 8, 48, 48}});
        add({"标签_小图", Kind::Label, "", {418, 8, 16, 45}});
        add({.name = "工具条",
             .kind = Kind::ToolBar,
             .rect = {0, 60, 793, 55},
             .fontFamily = "宋体",
             .accessibleName = "工具条"});
        add({"分组框1", Kind::GroupBox, "", {5, 104, 793, 46}, "搜索"});
        add({"透明标签1", Kind::TransparentLabel, "分组框1", {8, 16, 60, 16}, "查询条件："});
        add({"编辑框_查询", Kind::Edit, "分组框1", {73, 16, 469, 20}});
        add({"选择框1", Kind::CheckBox, "分组框1", {547, 16, 70, 16}, "模糊查询"});
        add({"超级按钮_查询", Kind::ImageButton, "分组框1", {616, 16, 80, 20}, "查询"});
        add({.name = "超级按钮_筛选",
             .kind = Kind::ImageButton,
             .parent = "分组框1",
             .rect = {701, 16, 80, 20},
             .text = "筛选",
             .shortcut = "Ctrl+F"});
        add({"标签1", Kind::Label, "", {6, 157, 169, 24}, "任务管理："});
        add({"标签2", Kind::Label, "", {181, 157, 203, 24}, "状态列表："});
        add({"树型框1", Kind::TreeView, "", {4, 180, 180, 362}});
        add({"分隔条_纵向", Kind::Splitter, "", {176, 180, 3, 386}, "", forms::Vertical});
        add({"超级列表框_总列表", Kind::ListView, "", {180, 180, 612, 308}, "", 0, 0, "宋体"});
        add({"外形框_外形", Kind::Frame, "", {8, 8, 548, 24}});
        add({.name = "超级按钮_首页",
             .kind = Kind::ImageButton,
             .parent = "外形框_外形",
             .rect = {6, 2, 31, 20},
             .text = "首页",
             .shortcut = "Ctrl+Home"});
        add({.name = "超级按钮_上页",
             .kind = Kind::ImageButton,
             .parent = "外形框_外形",
             .rect = {38, 2, 31, 20},
             .text = "上页",
             .shortcut = "Ctrl+PgUp"});
        add({.name = "超级按钮_下页",
             .kind = Kind::ImageButton,
             .parent = "外形框_外形",
             .rect = {70, 2, 31, 20},
             .text = "下页",
             .shortcut = "Ctrl+PgDown"});
        add({.name = "超级按钮_尾页",
             .kind = Kind::ImageButton,
             .parent = "外形框_外形",
             .rect = {102, 2, 31, 20},
             .text = "尾页",
             .shortcut = "Ctrl+End"});
        add({"标签3", Kind::Label, "外形框_外形", {140, 2, 32, 20}, "跳到："});
        add({"组合框_跳到", Kind::ComboBox, "外形框_外形", {178, 2, 56, 20}, "", forms::DropDownList});
        add({"标签9", Kind::Label, "外形框_外形", {256, 2, 32, 20}, "位置："});
        add({"标签_页", Kind::Label, "外形框_外形", {294, 2, 77, 20}});
        add({"标签10", Kind::Label, "外形框_外形", {402, 2, 51, 20}, "本页/共："});
        add({"标签_行", Kind::Label, "外形框_外形", {458, 2, 90, 20}});
        // Design-only labels of the pager frame: they only take the skin colour.
        add({"页数1", Kind::Label, "外形框_外形", {0, 0, 0, 0}, "", forms::Hidden});
        add({"页数3", Kind::Label, "外形框_外形", {0, 0, 0, 0}, "", forms::Hidden});
        add({"当前", Kind::Label, "外形框_外形", {0, 0, 0, 0}, "", forms::Hidden});
        add({"状态条1", Kind::StatusBar, "", {0, 547, 794, 20}});
        const char* graphicButtons[] = {"图形按钮_最小化1", "图形按钮_最小化2", "图形按钮_最小化3",
                                        "图形按钮_恢复1",   "图形按钮_恢复2",   "图形按钮_恢复3",
                                        "图形按钮_最大化1", "图形按钮_最大化2", "图形按钮_最大化3"};
        int left = 620;
        for (const char* name : graphicButtons) {
            add({name, Kind::GraphicButton, "", {left, 8, 16, 16}});
            left += 18;
        }
        add({"树型框_部门", Kind::TreeView, "", {8, 148, 128, 0}, "", forms::Hidden});
        add({"组合框1", Kind::ComboBox, "", {4, 148, 180, 20}, "", forms::Hidden});
        add({"分隔条_横向", Kind::Splitter, "", {0, 0, 0, 0}, "", forms::Hidden});
        f.defaultButtons = {"超级按钮_查询"}; // Enter in the search box searches
        return f;
    }();
    return form;
}

} // namespace taskcentre
