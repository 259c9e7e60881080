// skin_colors: the skin's picture files and colours. The pictures sit in share/skin beside the
// library folder, or in the folder named by TASK_SKIN_DIR.
#include "Boundary.h"
#include "forms/Forms.h"
#include "store/Export.h"
#include "suite/SiblingLibrary.h"

#include <cstdlib>
#include <filesystem>

#include STANDIN_SYMBOLS

extern "C" {
EXPORTED const char* SUITE_CALL 外部接口_界面色_取子窗口图片() EXPORT_AS(外部接口_界面色_取子窗口图片);
EXPORTED const char* SUITE_CALL 外部接口_界面色_取工具条图片组() EXPORT_AS(外部接口_界面色_取工具条图片组);
EXPORTED const char* SUITE_CALL 外部接口_界面色_取树型框小图片图片组()
    EXPORT_AS(外部接口_界面色_取树型框小图片图片组);
EXPORTED const char* SUITE_CALL 外部接口_界面色_取超级按钮图片组()
    EXPORT_AS(外部接口_界面色_取超级按钮图片组);
EXPORTED int SUITE_CALL 外部接口_界面色_取背景颜色() EXPORT_AS(外部接口_界面色_取背景颜色);
EXPORTED int SUITE_CALL 外部接口_界面色_取边框颜色() EXPORT_AS(外部接口_界面色_取边框颜色);
}

namespace {

std::filesystem::path skinFolder() {
    if (const char* dir = std::getenv("TASK_SKIN_DIR"); dir && *dir) return dir;
    const std::string own = suite::ownFolder();
    if (own.empty()) return {};
    return std::filesystem::absolute(own).parent_path() / "share" / "skin";
}

const char* skinFile(std::string& answer, const char* name) {
    return standin::guarded(name, standin::noText,
                            [&] { return standin::toHost(answer, (skinFolder() / name).string()); });
}

} // namespace

const char* SUITE_CALL 外部接口_界面色_取子窗口图片() {
    static std::string answer;
    return skinFile(answer, "strip.png");
}

const char* SUITE_CALL 外部接口_界面色_取工具条图片组() {
    static std::string answer;
    return skinFile(answer, "toolbar.pgrp");
}

const char* SUITE_CALL 外部接口_界面色_取树型框小图片图片组() {
    static std::string answer;
    return skinFile(answer, "tree.pgrp");
}

const char* SUITE_CALL 外部接口_界面色_取超级按钮图片组() {
    static std::string answer;
    return skinFile(answer, "buttons.pgrp");
}

int SUITE_CALL 外部接口_界面色_取背景颜色() {
    return int(forms::rgb(232, 240, 250));
}

int SUITE_CALL 外部接口_界面色_取边框颜色() {
    return int(forms::rgb(30, 80, 160));
}
