#include "bench/ReportRuns.h"

#include "bench/Results.h"

#include "printing/PrintState.h"
#include "printing/ReportBuilder.h"

#include <cstdio>

namespace bench {

namespace {

constexpr int reportRows = 5000;

std::string decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// 5,000 rows in six columns, three of them numbers for the formulas and the statistics.
std::unique_ptr<forms::Window> listWindow() {
    auto window = forms::backend().createWindow(
        {"报表列表", "报表列表", {0, 0, 640, 480}, {{"列表", forms::Kind::ListView, "", {0, 0, 600, 400}}}});
    auto& list = window->get<forms::ListView>("列表");
    for (const auto& [title, width] : {std::pair{"任务标题", 200},
                                       {"接收人", 80},
                                       {"数量", 60},
                                       {"单价", 60},
                                       {"金额", 80},
                                       {"终止日期", 90}})
        list.addColumn(title, width);
    for (int i = 1; i <= reportRows; ++i) {
        const int quantity = 1 + i % 17;
        const double price = i % 50 + 0.5;
        list.addRow({"第" + std::to_string(i) + "号任务", "职工" + std::to_string(i % 300),
                     std::to_string(quantity), decimal(price), decimal(quantity * price),
                     "2025-" + std::to_string(1 + i % 12) + "-" + std::to_string(1 + i % 28)});
    }
    return window;
}

} // namespace

void measureReport(Session& s) {
    const auto window = listWindow();
    printing::ReportParameters p;
    p.listView = window->get<forms::ListView>("列表").handle();
    p.title = "任务费用统计";
    p.titleFont = {"黑体", "0", "1", "52"};
    p.printColumns = {0, 1, 2, 3, 4, 5};
    p.formulas = {"含税金额", "[金额]*1.13", "折后单价", "[单价]*0.9"};
    p.totals = {"二", "数量", "金额"};
    Measurement& m = s.add("build a report: 5000 rows, 6 + 2 formula columns, statistics");
    for (int run = 0; run <= s.repeat(); ++run) {
        if (!printing::state().previewHost) s.observer().onWindow("预览生成窗口");
        s.observer().onWindow("打印预览");
        const double started = nowMs();
        printing::生成报表(p);
        if (run > 0) m.moduleMs.push_back(nowMs() - started);
    }
    m.rowsPerSecond = reportRows / (median(m.moduleMs) / 1000);
}

} // namespace bench
