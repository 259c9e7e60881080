// The print settings kept in the current user's registry under "software\打印设置".
#pragma once

#include "forms/Forms.h"

#include <array>
#include <optional>
#include <string>

namespace printing {

struct StoredSettings {
    std::string 标题, 页眉, 页脚, 备注;
    int 页号位置 = -1, 纸张 = -1;
    std::string 字体大小, 每页行数;
    bool 增加序号 = false, 居中打印 = false;
    int 纸张方向 = 0;
    bool 默认色 = false, 自配色 = false, 自定义行 = false, 自定义列 = false;
    std::array<forms::Color, 6> 颜色{}; // 行标, 奇行, 偶行, 列标, 奇列, 偶列
};

// The stored settings, or nothing unless "ID" reads 1.
std::optional<StoredSettings> readStoredSettings();
// Writes "ID" = 1 and then every value in the order of the registry table; false when a write failed.
bool storeSettings(const StoredSettings&);
// Writes only "ID" = 0: the next window starts from its initial state.
bool storeSettingsOff();
// Paper and orientation changed in the preview, stored when the settings are ("ID" reads 1), so that
// the next settings window shows them; false when they should have been and could not.
bool storePaperIfStored(int paper, int orientation);

} // namespace printing
