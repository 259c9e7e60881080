// Numbers as the print path reads and writes them in settings and cells.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace printing {

// A text as a number: blanks around it are ignored and the digits before the point may be grouped
// with ","; nothing for any other text.
std::optional<double> parseNumber(std::string_view text);
// The same, where any other text counts 0.
double toNumber(std::string_view text);

// The value rounded to `decimals` places, -3 to 3 (negative rounds to tens, hundreds, thousands),
// showing that many decimals (none for negative), grouped by thousands with "," when asked.
std::string formatNumber(double value, int decimals, bool thousands);

} // namespace printing
