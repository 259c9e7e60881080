/*
 * Draws the statistics on one fixed grid of report cells, where a bar is a run of filled narrow
 * columns. blank() sets up the grid, drawChart() puts a title row, a row per line and the total on
 * it, and bar() fills in one rate. chartReport() returns that chart alone for the window, while
 * statisticsReport() places a title above it and a table below, made of figureTitles() and
 * figureCells(), which the window's list shows too.
 */
#include "supervision/StatisticsReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace supervision {

namespace {

// The grid: a name column, then for each rate 25 bar columns of 4 % each and a value column, with a
// narrow gap between the two. The table under the chart spans five grid columns per figure.
constexpr int nameColumn = 1, barsPerRate = 25;
// The constants chain to name column 1, completion bars 2 to 26 with their value in 27, the gap in
// 28, on-time bars 29 to 53 and their value in 54, the last column.
constexpr int firstCompletion = 2, completionValue = firstCompletion + barsPerRate;
constexpr int gap = completionValue + 1;
constexpr int firstOnTime = gap + 1, onTimeValue = firstOnTime + barsPerRate;
constexpr int columns = onTimeValue;
// The widths add up to 360 + 50 × 24 + 2 × 150 + 40 = 1,900 report units, the figure
// StatisticsWindow.cpp scales its picture by; a change here has to be carried over there.
constexpr int nameWidth = 360, barWidth = 24, valueWidth = 150, gapWidth = 40;
constexpr int figureSpan = 5;

std::string daysText(std::optional<double> days) {
    if (!days) return "—";
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", *days);
    return text;
}

// Every column starts at the width of a bar column, then the four others get their own. The font
// follows the row height within 12 to 30: a height of 45 gives 27, a height of 100 stops at 30.
report::DataSource blank(int rows, int rowHeight) {
    report::DataSource d;
    d.load("report 1\nrows " + std::to_string(rows) + " " + std::to_string(rowHeight) + "\ncolumns " +
           std::to_string(columns) + " " + std::to_string(barWidth) + "\nfont 宋体 " +
           std::to_string(std::clamp(rowHeight * 6 / 10, 12, 30)) + "\n");
    d.setColumnWidth(nameColumn, 1, nameWidth);
    d.setColumnWidth(completionValue, 1, valueWidth);
    d.setColumnWidth(gap, 1, gapWidth);
    d.setColumnWidth(onTimeValue, 1, valueWidth);
    return d;
}

// Rounds to whole columns of 4 %: 85.7 / 4 is 21.4, so 21 columns are filled, and a rate under 2 %
// fills none. The clamp keeps the fill inside the 25 columns. An absent rate leaves the bar empty
// and shows a dash as its value.
void bar(report::DataSource& d, int row, int first, std::optional<double> rate, report::Color colour) {
    const int filled = rate ? int(std::lround(std::clamp(*rate, 0.0, 100.0) / (100.0 / barsPerRate))) : 0;
    if (filled > 0) d.setFillColor({row, first, 1, filled}, colour);
    d.setText(row, first + barsPerRate, percentText(rate));
    d.setAlignment({row, first + barsPerRate, 1, 1}, 4);
    d.addBorders({row, first, 1, barsPerRate}, report::border::Left | report::border::Right);
}

// Rows from the first: the two rates' titles, then one line each (the total's last).
int drawChart(report::DataSource& d, int first, const StatisticsResult& r) {
    const std::pair<int, const char*> titles[] = {{firstCompletion, "完成率（0–100%）"},
                                                  {firstOnTime, "按期率（0–100%）"}};
    for (const auto& [column, text] : titles) {
        d.merge({first, column, 1, barsPerRate + 1});
        d.setText(first, column, text);
        d.setAlignment({first, column, 1, 1}, 5);
        d.setBold({first, column, 1, 1}, true);
    }
    int row = first + 1;
    std::vector<const FigureLine*> lines;
    for (const auto& l : r.lines)
        lines.push_back(&l);
    // The total goes last, so the row before the final value of row is the one made bold below.
    lines.push_back(&r.total);
    for (const FigureLine* l : lines) {
        d.setText(row, nameColumn, l->name);
        d.setAlignment({row, nameColumn, 1, 1}, 6);
        d.setOverflow({row, nameColumn, 1, 1}, report::Overflow::Shrink);
        bar(d, row, firstCompletion, l->completionRate(), completionColour);
        bar(d, row, firstOnTime, l->onTimeRate(), onTimeColour);
        d.addBorders({row, nameColumn, 1, columns}, report::border::Bottom);
        ++row;
    }
    d.setBold({row - 1, nameColumn, 1, 1}, true);
    return row;
}

} // namespace

const std::vector<std::string>& figureTitles(bool byEmployee) {
    static const std::vector<std::string> departments = {"部门",   "下发",       "完成",      "完成率",
                                                         "按期率", "逾期未完成", "未完成",    "平均延误(天)",
                                                         "拒绝",   "终止",       "无时间记录"};
    // Copies the department titles and changes the first, so both lists keep the same length and
    // order; departments must therefore be initialised first.
    static const std::vector<std::string> people = [] {
        auto t = departments;
        t[0] = "姓名";
        return t;
    }();
    return byEmployee ? people : departments;
}

// The order must match figureTitles(), because the list and the table pair titles and texts by
// position alone.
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

// Two rows beyond the lines: the titles and the total. The margins are zero because the window's
// scale counts the grid's 1,900 units and nothing else.
report::DataSource chartReport(const StatisticsResult& r, int rowHeight) {
    report::DataSource d = blank(2 + int(r.lines.size()), rowHeight);
    drawChart(d, 1, r);
    d.setPageSetup({.leftMargin = 0, .topMargin = 0, .rightMargin = 0, .bottomMargin = 0});
    return d;
}

report::DataSource statisticsReport(const StatisticsResult& r, const std::string& title, bool byEmployee) {
    const int lines = int(r.lines.size()) + 1;
    // tableFirst is the first row of figures, one below the table's titles. With three lines the
    // report's title is row 1, the chart rows 2 to 6, the table's titles row 7 and the figures
    // rows 8 to 11.
    const int chartRows = 1 + lines, tableFirst = 2 + chartRows + 1;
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
            // The ten figures start at columns 2, 7 and so on up to 47. Nine span five columns
            // each, and the last takes the eight from 47 to 54, so that the table ends flush with
            // the chart.
            const int column = firstCompletion + int(f - 1) * figureSpan;
            // The last figure takes the grid's remaining columns.
            d.merge({row, column, 1, f + 1 == rows[i].size() ? columns - column + 1 : figureSpan});
            d.setText(row, column, rows[i][f]);
            d.setAlignment({row, column, 1, 1}, 5);
            d.setOverflow({row, column, 1, 1}, report::Overflow::Shrink);
        }
        d.setAlignment({row, nameColumn, 1, 1}, 4);
        d.setOverflow({row, nameColumn, 1, 1}, report::Overflow::Shrink);
    }
    const report::Block table{tableFirst - 1, nameColumn, int(rows.size()), columns};
    d.addBorders(table, report::border::All);
    d.setBold({tableFirst - 1, 1, 1, columns}, true);
    d.setBold({tableFirst - 1 + int(rows.size()) - 1, 1, 1, columns}, true);
    return d;
}

} // namespace supervision
