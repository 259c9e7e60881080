#include "printing/FormulaColumns.h"

#include "printing/Numbers.h"
#include "printing/components/Expression.h"

namespace printing {

namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool matchesAt(std::string_view text, std::size_t at, std::string_view piece) {
    if (text.size() - at < piece.size()) return false;
    for (std::size_t i = 0; i < piece.size(); ++i)
        if (lower(text[at + i]) != lower(piece[i])) return false;
    return true;
}

} // namespace

std::string replaceIgnoringCase(std::string_view text, std::string_view piece, std::string_view by) {
    if (piece.empty()) return std::string(text);
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (matchesAt(text, i, piece)) {
            out += by;
            i += piece.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::optional<std::string> 替换列引用(std::string_view formula) {
    std::string text(formula);
    for (auto open = text.find('['); open != text.npos; open = text.find('[')) {
        const auto close = text.find(']');
        // Without this the loop below would never end.
        if (close == text.npos || close < open) return std::nullopt;
        text = replaceIgnoringCase(text, std::string_view(text).substr(open, close - open + 1), " 5");
    }
    return text;
}

bool passesFormulaTest(std::string_view formula) {
    const auto test = 替换列引用(formula);
    return test && !expr::evaluate(*test).empty();
}

std::string 代入列值(const report::DataSource& table, std::string_view formula, int lastColumn, int row) {
    std::string text(formula);
    for (int c = 1; c <= lastColumn; ++c)
        text = replaceIgnoringCase(text, "[" + table.text(3, c) + "]", table.text(row, c));
    return text;
}

std::string formulaCell(const report::DataSource& table, std::string_view formula, int lastColumn, int row,
                        int decimals, bool thousands) {
    const double value = toNumber(expr::evaluate(代入列值(table, formula, lastColumn, row)));
    return formatNumber(value, decimals, thousands);
}

} // namespace printing
