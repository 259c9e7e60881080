#include "printing/FormulaForm.h"

namespace printing {

using forms::Kind;

namespace {

forms::FormSpec makeForm(const char* caption) {
    return {
        .name = caption,
        .caption = caption,
        .rect = {260, 220, 413, 168},
        .controls =
            {
                {"标签_新增列名", Kind::Label, "", {10, 12, 70, 20}, "新增列名:"},
                {"新列名编辑框", Kind::Edit, "", {84, 10, 120, 20}, ""},
                {"标签_列内容", Kind::Label, "", {212, 12, 70, 20}, "相关计算列:"},
                {"列内容", Kind::ComboBox, "", {284, 10, 112, 20}, "", forms::DropDownList},
                {"标签_公式", Kind::Label, "", {10, 38, 70, 20}, "公式:"},
                {"公式编辑框", Kind::Edit, "", {84, 34, 312, 34}, "", forms::MultiLine},
                {"标签_运算符号",
                 Kind::Label,
                 "",
                 {10, 72, 390, 16},
                 "运算符号说明:“+”、“-”、“*”、“/”、括号嵌套。"},
                {"标签_公式样式",
                 Kind::Label,
                 "",
                 {10, 90, 390, 16},
                 "公式样式:[第一列]*12(52+13)/(14-3)-[第三列]"},
                {"确定", Kind::Button, "", {236, 108, 76, 24}, "确定"},
                {"取消", Kind::Button, "", {320, 108, 76, 24}, "取消"},
            },
        .defaultButtons = {"确定"},
        .cancelButton = "取消",
        .askBeforeDiscarding = true,
    };
}

} // namespace

const forms::FormSpec& formulaForm(bool modify) {
    static const forms::FormSpec add = makeForm("公式设置"), change = makeForm("修改公式设置");
    return modify ? change : add;
}

} // namespace printing
