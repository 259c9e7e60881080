// Adding, modifying and deleting formula columns from the page "行列设置" of the settings window.
#pragma once

#include "forms/Forms.h"

#include <functional>
#include <string_view>

namespace printing {

// What the formula windows read and change on the settings window.
struct FormulaTargets {
    forms::CheckListBox& 显示列表框;
    forms::ListView& 自定义列表框;
    forms::CheckListBox& 统计列表框;
    std::function<void()> 刷新统计列表;
};

// The name is a list column's title or another formula column's name.
bool 列名已存在(const FormulaTargets&, std::string_view name);

// 公式设置, modal: a new formula column.
void openAddFormula(const FormulaTargets&);
// 修改公式设置, modal, for the selected formula column; nothing without a selection.
void openModifyFormula(const FormulaTargets&);
// Removes the selected formula column, from the statistics list too.
void deleteFormula(const FormulaTargets&);

} // namespace printing
