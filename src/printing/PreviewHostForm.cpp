#include "printing/PreviewHostForm.h"

namespace printing {

const forms::FormSpec& previewHostForm() {
    static const forms::FormSpec spec{
        "预览生成窗口",
        "",
        {380, 300, 260, 24},
        {
            {"标签1", forms::Kind::Label, "", {0, 0, 260, 24}, "正在生成预览，请稍等... ..."},
        },
    };
    return spec;
}

} // namespace printing
