// Formula columns: the test a formula must pass before it is accepted, and its value in a report row.
#pragma once

#include "printing/components/Report.h"

#include <optional>
#include <string>
#include <string_view>

namespace printing {

// Every occurrence of `piece` in the text, letters compared without case, replaced by `by`.
std::string replaceIgnoringCase(std::string_view text, std::string_view piece, std::string_view by);

// The formula with every column reference "[…]" replaced by " 5"; nothing when a "]" does not follow
// the first "[" (no "]" at all included).
std::optional<std::string> 替换列引用(std::string_view formula);

// A formula is accepted when its references replaced by 5 evaluate.
bool passesFormulaTest(std::string_view formula);

// The formula with "[title]" of table columns 1 … lastColumn (their titles in row 3) replaced by the
// texts of row `row` in those columns.
std::string 代入列值(const report::DataSource& table, std::string_view formula, int lastColumn, int row);

// The cell text of the formula in table row `row`: an expression that cannot be evaluated counts 0.
std::string formulaCell(const report::DataSource& table, std::string_view formula, int lastColumn, int row,
                        int decimals, bool thousands);

} // namespace printing
