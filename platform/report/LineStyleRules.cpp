// The rules of the line styles' small pictures, in one place for the Qt and the GDI painter.
#include "printing/components/Report.h"

namespace report {

std::vector<PixelRule> lineStyleRules(int style) {
    if (style < 1 || style > 4) return {};
    std::vector<PixelRule> rules{
        {1, 1, 14, 1}, {1, 14, 14, 14}, {1, 1, 1, 14}, {14, 1, 14, 14}, {1, 5, 14, 5}};
    if (style == 1 || style == 3) rules.push_back({1, 10, 14, 10});
    if (style == 1 || style == 4) {
        rules.push_back({5, 1, 5, 14});
        rules.push_back({10, 1, 10, 14});
    }
    return rules;
}

} // namespace report
