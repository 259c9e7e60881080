#include "issuing/SeriesListForm.h"

namespace issuing {

using forms::Kind;

const forms::FormSpec& seriesListForm() {
    static const forms::FormSpec spec = [] {
        forms::FormSpec f{
            "周期任务",
            "周期任务",
            {60, 60, 640, 470},
            {
                {"分组框_系列", Kind::GroupBox, "", {8, 8, 616, 196}, "周期任务"},
                {"超级列表框_系列", Kind::ListView, "分组框_系列", {8, 16, 600, 172}},
                {"分组框_发布", Kind::GroupBox, "", {8, 208, 616, 192}, "已发布的任务及完成情况"},
                {"超级列表框_发布", Kind::ListView, "分组框_发布", {8, 16, 600, 168}},
                {"超级按钮_新建", Kind::ImageButton, "", {288, 408, 80, 20}, "新建周期"},
                {"超级按钮_修改", Kind::ImageButton, "", {373, 408, 80, 20}, "修改周期"},
                {"超级按钮_暂停", Kind::ImageButton, "", {458, 408, 80, 20}, "暂停"},
                {"超级按钮_关闭", Kind::ImageButton, "", {543, 408, 80, 20}, "关  闭"},
            },
        };
        f.defaultButtons = {"超级按钮_修改"};
        f.cancelButton = "超级按钮_关闭";
        return f;
    }();
    return spec;
}

} // namespace issuing
