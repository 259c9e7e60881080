#include "supervision/StatisticsReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace supervision {

namespace {

// The grid: a name column, 50 bar columns of 2 % each, a value column. The table under the chart
// spans five bar columns per figure.
constexpr int nameColumn = 1, firstBar = 2, bars = 50, valueColumn = firstBar + bars;
constexpr int columns = valueColumn;
constexpr int nameWidth = 400, barWidth = 24, valueWidth = 200;
constexpr int figureSpan = 5;

std::string daysText(std::optional<double> days) {
    if (!days) return "—";
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", *days);
    return text;
}

report::DataSource blank(int rows, int rowHeight) {
    report::DataSource d;
    d.load("report 1\nrows " + std::to_string(rows) + " " + std::to_string(rowHeight) + "\ncolumns " +
           std::to_string(columns) + " " + std::to_string(barWidth) + "\nfont 宋体 " +
           std::to_string(std::max(12, rowHeight * 6 / 10)) + "\n");
    d.setColumnWidth(nameColumn, 1, nameWidth);
    d.setColumnWidth(valueColumn, 1, valueWidth);
    return d;
}

void bar(report::DataSource& d, int row, std::optional<double> rate, report::Color colour) {
    const int filled = rate ? int(std::lround(std::clamp(*rate, 0.0, 100.0) / (100.0 / bars))) : 0;
    if (filled > 0) d.setFillColor({row, firstBar, 1, filled}, colour);
    d.setText(row, valueColumn, percentText(rate));
    d.setAlignment({row, valueColumn, 1, 1}, 4);
}

// Rows from the first: the legend with the scale, then two bars per line (the total's last).
int drawChart(report::DataSource& d, int first, const StatisticsResult& r) {
    d.setFillColor({first, firstBar, 1, 2}, completionColour);
    d.merge({first, firstBar + 2, 1, 10});
    d.setText(first, firstBar + 2, "完成率");
    d.setFillColor({first, firstBar + 13, 1, 2}, onTimeColour);
    d.merge({first, firstBar + 15, 1, 10});
    d.setText(first, firstBar + 15, "按期率");
    d.merge({first, firstBar + 30, 1, 20});
    d.setText(first, firstBar + 30, "0%        50%       100%");
    d.setAlignment({first, firstBar + 30, 1, 1}, 6);
    int row = first + 1;
    std::vector<const FigureLine*> lines;
    for (const auto& l : r.lines)
        lines.push_back(&l);
    lines.push_back(&r.total);
    for (const FigureLine* l : lines) {
        d.merge({row, nameColumn, 2, 1});
        d.setText(row, nameColumn, l->name);
        d.setAlignment({row, nameColumn, 1, 1}, 6);
        d.setOverflow({row, nameColumn, 1, 1}, report::Overflow::Shrink);
        bar(d, row, l->completionRate(), completionColour);
        bar(d, row + 1, l->onTimeRate(), onTimeColour);
        // The scale's quarters, and a rule under each line's pair.
        d.addBorders({row, firstBar, 2, bars}, report::border::Left | report::border::Right);
        d.addBorders({row, firstBar + bars / 2, 2, 1}, report::border::Left);
        d.addBorders({row + 1, nameColumn, 1, columns}, report::border::Bottom);
        row += 2;
    }
    return row;
}

} // namespace

const std::vector<std::string>& figureTitles(bool byEmployee) {
    static const std::vector<std::string> departments = {"部门",   "下发",       "完成",      "完成率",
                                                         "按期率", "逾期未完成", "未完成",    "平均延误(天)",
                                                         "拒绝",   "终止",       "无时间记录"};
    static const std::vector<std::string> people = [] {
        auto t = departments;
        t[0] = "姓名";
        return t;
    }();
    return byEmployee ? people : departments;
}

std::vector<std::string> figureCells(const FigureLine& l) {
    return {l.name,
            std::to_string(l.dispatched),
            std::to_string(l.completed),
            percentText(l.completionRate()),
            percentText(l.onTimeRate()),
            std::to_string(l.overdue),
            std::to_string(l.open),
            daysText(l.averageDelay()),
            std::to_string(l.refused),
            std::to_string(l.terminated),
            std::to_string(l.noTime)};
}

report::DataSource chartReport(const StatisticsResult& r, int rowHeight) {
    report::DataSource d = blank(1 + 2 * int(r.lines.size() + 1), rowHeight);
    drawChart(d, 1, r);
    d.setPageSetup({.leftMargin = 0, .topMargin = 0, .rightMargin = 0, .bottomMargin = 0});
    return d;
}

report::DataSource statisticsReport(const StatisticsResult& r, const std::string& title, bool byEmployee) {
    const int lines = int(r.lines.size()) + 1;
    const int chartRows = 1 + 2 * lines, tableFirst = 2 + chartRows + 1;
    report::DataSource d = blank(tableFirst + lines, 45);
    d.merge({1, 1, 1, columns});
    d.setText(1, 1, title);
    d.setFontSize({1, 1, 1, 1}, 45);
    d.setBold({1, 1, 1, 1}, true);
    d.setAlignment({1, 1, 1, 1}, 5);
    d.setRowHeight(1, 1, 90);
    drawChart(d, 2, r);
    // The table: the name column, then each figure over five bar columns.
    std::vector<std::vector<std::string>> rows = {figureTitles(byEmployee)};
    for (const auto& l : r.lines)
        rows.push_back(figureCells(l));
    rows.push_back(figureCells(r.total));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = tableFirst - 1 + int(i);
        d.setText(row, nameColumn, rows[i][0]);
        for (std::size_t f = 1; f < rows[i].size(); ++f) {
            const int column = firstBar + int(f - 1) * figureSpan;
            if (column + figureSpan - 1 > valueColumn) break;
            d.merge({row, column, 1, figureSpan});
            d.setText(row, column, rows[i][f]);
            d.setAlignment({row, column, 1, 1}, 5);
            d.setOverflow({row, column, 1, 1}, report::Overflow::Shrink);
        }
        d.setAlignment({row, nameColumn, 1, 1}, 4);
        d.setOverflow({row, nameColumn, 1, 1}, report::Overflow::Shrink);
    }
    const report::Block table{tableFirst - 1, nameColumn, int(rows.size()), columns - 1};
    d.addBorders(table, report::border::All);
    d.setBold({tableFirst - 1, 1, 1, columns}, true);
    d.setBold({tableFirst - 1 + int(rows.size()) - 1, 1, 1, columns}, true);
    return d;
}

} // namespace supervision
