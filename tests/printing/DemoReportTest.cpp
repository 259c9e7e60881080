// The demo task list printed as the task centre shows it: page 1 as a picture and the whole report as
// PDF, saved in build/screenshots for a look by eye, and its preview window paging, zooming, printing
// and saving.
#include "PrintFixture.h"
#include "headless/Headless.h"
#include "printing/PreviewHost.h"
#include "printing/PrintState.h"
#include "printing/ReportBuilder.h"
#include "support/Screenshots.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace printing_test {

std::filesystem::path screenshotDir() {
    return testing_support::screenshotDirectory();
}

// The demo database's tasks under the default task list scheme.
void fillDemoTaskList(forms::ListView& list) {
    for (auto [title, width] : std::initializer_list<std::pair<const char*, int>>{
             {"任务标题", 240}, {"生效日期", 90}, {"终止日期", 90}, {"发布时间", 140}})
        list.addColumn(title, width);
    const std::vector<std::vector<std::string>> rows = {
        {"客户 O'Brien 的报价单", "2025-3-19", "2025-4-2", "2025-03-19 08:10:00"},
        {"50% 折扣执行情况", "2025-3-19", "2025-3-26", "2025-03-19 08:05:00"},
        {"华东区域渠道整理", "2025-3-19", "2025-4-19", "2025-03-18 17:40:00"},
        {"办公室卫生检查", "2025-3-17", "2025-3-24", "2025-03-17 10:30:00"},
        {"年度培训计划", "2025-3-14", "2025-4-1", "2025-03-14 09:00:00"},
        {"业务中心季度例会", "2025-3-14", "2025-3-28", "2025-03-13 15:00:00"},
        {"客户回访计划", "2025-3-12", "2025-5-1", "2025-03-12 13:20:00"},
        {"办公用品采购清单", "2025-3-11", "2025-3-25", "2025-03-11 11:11:11"},
        {"华东市场调研", "2025-3-10", "2025-4-10", "2025-03-10 09:05:07"},
        {"会议纪要归档", "2025-3-8", "2025-3-15", "2025-03-07 16:45:30"},
        {"展会物料准备", "2025-3-6", "2025-3-20", "2025-03-06 10:00:00"},
        {"新产品推广方案", "2025-3-6", "2025-6-30", "2025-03-05 08:30:45"},
        {"整理客户档案", "2025-3-5", "2025-4-5", "2025-03-04 14:02:09"},
        {"第一季度销售总结", "2025-3-3", "2025-3-31", "2025-03-03 09:15:00"},
        {"销售部年度目标", "2025-1-6", "2025-12-31", "2025-01-06 08:00:00"},
    };
    for (const auto& r : rows)
        list.addRow(r);
}

printing::ReportParameters demoParameters(const forms::ListView& list) {
    printing::ReportParameters p;
    p.listView = list.handle();
    p.title = "下发任务清单";
    p.titleFont = {"宋体", "0", "1", "52"};
    p.headerParts = {"任务中心", "未阅读任务", "2025年3月"};
    p.footerParts = {"制表人：张伟", "审核人："};
    p.printColumns = {0, 1, 2, 3};
    p.serialColumn = true;
    p.rowsPerPage = 10;
    p.orientation = 0;
    p.totals = {"一"};
    p.pageNumberPosition = 5;
    p.colours = {1, forms::rgb(222, 223, 206), forms::rgb(239, 239, 222), 0};
    p.remark = "本表由任务中心打印，日期为任务的生效与终止日期。";
    p.centre = true;
    p.formulas = {"天数", "[序号]*7"};
    p.formulaDecimals = 0;
    return p;
}

namespace {

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::size_t pdfPages(const std::string& pdf);

class DemoReport : public PrintTest {
  protected:
    DemoReport() {
        fillList({}, {});
        fillDemoTaskList(list());
        std::filesystem::create_directories(screenshotDir());
        ui.script.onWindow("预览生成窗口");
        ui.script.onWindow("打印预览");
        printing::生成报表(demoParameters(list()));
    }
    forms::Window& preview() {
        return dynamic_cast<forms::Window&>(*forms::backend().findByHandle(printing::state().预览窗口句柄));
    }
};

TEST_F(DemoReport, PageOneAsPictureAndTheReportAsPdf) {
    const report::DataSource& t = printing::state().previewHost->数据源1;
    const report::Table table(t);
    ASSERT_EQ(table.pages().size(), 2u);

    const std::string png = table.pagePng(1, 150);
    ASSERT_GT(png.size(), 1000u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    const auto pngFile = screenshotDir() / "printing-demo-page1.png";
    std::ofstream(pngFile, std::ios::binary) << png;

    const auto pdfFile = screenshotDir() / "printing-demo.pdf";
    std::filesystem::remove(pdfFile);
    ASSERT_TRUE(table.writePdf(pdfFile.string()));
    const std::string pdf = fileText(pdfFile);
    EXPECT_TRUE(pdf.starts_with("%PDF-"));
    EXPECT_EQ(pdfPages(pdf), 2u);
}

// PDF pages, as the writer marks them.
std::size_t pdfPages(const std::string& pdf) {
    std::size_t pages = 0;
    for (auto at = pdf.find("/Type /Page\n"); at != pdf.npos; at = pdf.find("/Type /Page\n", at + 1))
        ++pages;
    return pages;
}

int percent(const forms::Control& label) {
    const std::string t = label.text();
    const auto end = t.rfind('%'), start = t.rfind(' ', end);
    return std::stoi(t.substr(start + 1, end - start - 1));
}

TEST_F(DemoReport, ThePreviewPagesZoomsFitsLaysOutAndChangesPaper) {
    forms::Window& w = preview();
    auto& pageBox = w.get<forms::Edit>("页码框");
    auto& pageLabel = w.control("页码");
    EXPECT_EQ(pageBox.text(), "1");
    EXPECT_TRUE(pageLabel.text().starts_with("/ 共 2 页")) << pageLabel.text();
    const std::string first = headless::appearance(w.control("页面")).picture;
    ASSERT_FALSE(first.empty());
    std::ofstream(screenshotDir() / "printing-preview-view.png", std::ios::binary) << first;

    headless::click(w, "下页");
    EXPECT_EQ(pageBox.text(), "2");
    headless::click(w, "下页");
    EXPECT_EQ(pageBox.text(), "2");
    EXPECT_NE(headless::appearance(w.control("页面")).picture, first);
    headless::type(w, "页码框", "1");
    EXPECT_EQ(headless::appearance(w.control("页面")).picture, first);
    headless::type(w, "页码框", "9"); // no such page: stays
    headless::click(w, "尾页");
    EXPECT_EQ(pageBox.text(), "2");
    headless::click(w, "首页");
    EXPECT_EQ(pageBox.text(), "1");

    const int whole = percent(pageLabel);
    headless::click(w, "放大");
    EXPECT_NEAR(percent(pageLabel), whole * 1.25, 1); // the label rounds both zooms
    headless::click(w, "适合宽度");
    const int width = percent(pageLabel);
    EXPECT_GT(width, whole); // the view is wider than a portrait page is tall
    headless::click(w, "整页");
    EXPECT_EQ(percent(pageLabel), whole);

    headless::chooseComboItem(w, "显示方式", "双页");
    headless::click(w, "适合宽度");
    // Two pages and a 12-pixel gap across the view's 1064 pixels.
    EXPECT_NEAR(percent(pageLabel), width * (1064.0 - 12) / (2 * 1064), 1);
    headless::click(w, "下页");
    EXPECT_EQ(pageBox.text(), "1"); // pages 1 and 2 are the only pair
    std::ofstream(screenshotDir() / "printing-preview-facing.png", std::ios::binary)
        << headless::appearance(w.control("页面")).picture;
    headless::chooseComboItem(w, "显示方式", "单页");

    // Another paper: the report is built again for it. A5 is narrower than the table.
    ui.script.answerNext(forms::IDOK, "列宽超过了设定纸张的宽度");
    headless::chooseComboItem(w, "纸张", "A5");
    EXPECT_EQ(w.get<forms::ComboBox>("纸张").currentIndex(), 3);
    headless::click(w, "整页");
    const int a5 = percent(pageLabel);
    EXPECT_GT(a5, whole); // a smaller sheet fills the view larger
    headless::chooseComboItem(w, "方向", "横向");
    EXPECT_EQ(w.get<forms::ComboBox>("方向").currentIndex(), 1);
    EXPECT_GT(percent(pageLabel), a5);
    EXPECT_TRUE(pageLabel.text().starts_with("/ 共 2 页")) << pageLabel.text();
}

TEST_F(DemoReport, ThePreviewPrintsAllOrSomePagesAndSaves) {
    forms::Window& w = preview();
    const auto before = report::recordedPrintJobs().size();
    headless::click(w, "打印");
    ASSERT_EQ(report::recordedPrintJobs().size(), before + 1);
    EXPECT_EQ(report::recordedPrintJobs().back(), 2);

    struct Case {
        const char* pages;
        std::size_t printed;
    } cases[] = {{"", 2}, {"2-2", 1}, {"current", 1}, {"1-2", 2}};
    headless::click(w, "下页");
    for (const Case& c : cases) {
        const auto printed = dir / "打印.pdf";
        std::filesystem::remove(printed);
        ui.script.answerDialog("打印", printed.string() + (*c.pages ? std::string("\n") + c.pages : ""));
        headless::click(w, "打印");
        EXPECT_EQ(pdfPages(fileText(printed)), c.printed) << c.pages;
    }

    const auto saved = dir / "保存.pdf";
    ui.script.answerDialog(std::string(headless::popupMenu), "PDF 文件");
    ui.script.answerDialog("另存为PDF", saved.string());
    headless::click(w, "导出");
    EXPECT_EQ(pdfPages(fileText(saved)), 2u);

    headless::click(w, "关闭");
    EXPECT_TRUE(w.destroyed());
}

std::string unzipped(const std::filesystem::path& archive, const std::string& member) {
    std::string out;
    FILE* pipe = ::popen(("unzip -p '" + archive.string() + "' " + member + " 2>/dev/null").c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

using Rows = std::vector<std::vector<std::string>>;

// The CSV's rows; the demo report's texts hold no separators, quotes or line breaks.
Rows csvRows(const std::string& csv) {
    Rows rows;
    std::size_t at = 0;
    while (at < csv.size()) {
        const auto end = csv.find("\r\n", at);
        const std::string line = csv.substr(at, end - at);
        std::vector<std::string> cells;
        for (std::size_t start = 0;;) {
            const auto comma = line.find(',', start);
            cells.push_back(line.substr(start, comma - start));
            if (comma == line.npos) break;
            start = comma + 1;
        }
        rows.push_back(cells);
        at = end == csv.npos ? csv.size() : end + 2;
    }
    return rows;
}

// The worksheet's rows: each cell's text in its column, the texts shared or inline.
Rows xlsxRows(const std::filesystem::path& file) {
    const std::string sheet = unzipped(file, "xl/worksheets/sheet1.xml");
    const std::string shared = unzipped(file, "xl/sharedStrings.xml");
    auto textsOf = [](const std::string& xml, std::size_t from, std::size_t to) {
        std::string text;
        for (auto t = xml.find("<t", from); t < to; t = xml.find("<t", t + 1)) {
            const auto open = xml.find('>', t) + 1;
            if (xml[t + 2] != '>' && xml[t + 2] != ' ') continue; // not a <t> element
            text += xml.substr(open, xml.find("</t>", open) - open);
        }
        for (auto [entity, plain] : {std::pair{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}})
            for (auto at = text.find(entity); at != text.npos; at = text.find(entity))
                text.replace(at, std::strlen(entity), plain);
        return text;
    };
    std::vector<std::string> strings;
    for (auto si = shared.find("<si>"); si != shared.npos; si = shared.find("<si>", si + 1))
        strings.push_back(textsOf(shared, si, shared.find("</si>", si)));
    Rows rows;
    for (auto row = sheet.find("<row "); row != sheet.npos; row = sheet.find("<row ", row + 1)) {
        const auto rowEnd = sheet.find("</row>", row);
        std::vector<std::string> cells;
        for (auto c = sheet.find("<c ", row); c < rowEnd; c = sheet.find("<c ", c + 1)) {
            const auto ref = sheet.find("r=\"", c) + 3;
            const auto column = std::size_t(sheet[ref] - 'A');
            const auto cellEnd = std::min(sheet.find("</c>", c), sheet.find("/>", c) + 2);
            std::string text;
            if (sheet.find("t=\"s\"", c) < cellEnd) {
                const auto v = sheet.find("<v>", c) + 3;
                text = strings.at(std::stoul(sheet.substr(v, sheet.find("</v>", v) - v)));
            } else {
                text = textsOf(sheet, c, cellEnd);
            }
            cells.resize(column + 1);
            cells[column] = text;
        }
        rows.push_back(cells);
    }
    return rows;
}

// A picture of rows read back from a file, drawn as a plain grid, for a look by eye.
void drawRows(const Rows& rows, const std::filesystem::path& png) {
    std::size_t columns = 1;
    for (const auto& r : rows)
        columns = std::max(columns, r.size());
    report::DataSource t;
    ASSERT_TRUE(t.load("report 1\nrows " + std::to_string(rows.size()) + " 45\ncolumns " +
                       std::to_string(columns) + " 300\nfont 宋体 26\n"));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            t.setText(int(r + 1), int(c + 1), rows[r][c]);
    t.setOverflow({1, 1, t.rowCount(), t.columnCount()}, report::Overflow::Ellipsis);
    t.addBorders({1, 1, t.rowCount(), t.columnCount()}, report::border::All);
    report::PageSetup setup = t.pageSetup();
    setup.orientation = 1;
    t.setPageSetup(setup);
    std::ofstream(png, std::ios::binary) << report::Table(t).pagePng(1, 100);
}

// The table as printed: title, header line, column titles, data with the formula column, the count
// row and the remark; the page footers are the pages', not the table's.
TEST_F(DemoReport, TheTableExportsAsCsvAndXlsxAndReadsBackAsPrinted) {
    forms::Window& w = preview();
    const auto csv = dir / "清单.csv", xlsx = dir / "清单.xlsx";
    ui.script.answerDialog(std::string(headless::popupMenu), "CSV 文件");
    ui.script.answerDialog("导出CSV", csv.string());
    headless::click(w, "导出");
    ui.script.answerDialog(std::string(headless::popupMenu), "XLSX 文件");
    ui.script.answerDialog("导出XLSX", xlsx.string());
    headless::click(w, "导出");

    const std::string csvText = fileText(csv);
    ASSERT_TRUE(csvText.starts_with("\xEF\xBB\xBF"));
    const Rows fromCsv = csvRows(csvText.substr(3));
    ASSERT_EQ(fromCsv.size(), 3u + 15 + 2);
    EXPECT_EQ(fromCsv[0], (std::vector<std::string>{"下发任务清单"}));
    EXPECT_TRUE(fromCsv[1][0].starts_with("任务中心")) << fromCsv[1][0];
    EXPECT_EQ(fromCsv[2],
              (std::vector<std::string>{"序号", "任务标题", "生效日期", "终止日期", "发布时间", "天数"}));
    EXPECT_EQ(fromCsv[3], (std::vector<std::string>{"1", "客户 O'Brien 的报价单", "2025-3-19", "2025-4-2",
                                                    "2025-03-19 08:10:00", "7"}));
    EXPECT_EQ(fromCsv[17][5], "105");
    EXPECT_EQ(fromCsv[18], (std::vector<std::string>{" 合计共 15 条记录"}));
    EXPECT_EQ(fromCsv[19], (std::vector<std::string>{"本表由任务中心打印，日期为任务的生效与终止日期。"}));

    const Rows fromXlsx = xlsxRows(xlsx);
    ASSERT_EQ(fromXlsx.size(), fromCsv.size());
    for (std::size_t r = 0; r < fromCsv.size(); ++r)
        EXPECT_EQ(fromXlsx[r], fromCsv[r]) << "row " << r + 1;
    drawRows(fromCsv, screenshotDir() / "printing-export-csv.png");
    drawRows(fromXlsx, screenshotDir() / "printing-export-xlsx.png");
}

} // namespace
} // namespace printing_test
