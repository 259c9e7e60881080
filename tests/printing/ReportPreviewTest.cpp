// A report's pages as pictures and print jobs, and its preview window on the headless backend: the
// same checks hold for the Qt painter on Linux and for the GDI painter of the Windows build.
#include "ReportFixture.h"
#include "headless/TestUi.h"
#include "printing/components/Report.h"
#include "support/Screenshots.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using report_test::decodePng;
using report_test::fixture;
using report_test::headFill;
using report_test::percent;
using report_test::Picture;

// Pictures for a look by eye: in build/screenshots on Linux, beside the test's working directory
// under Wine.
void keepForALook(const std::string& name, const std::string& png) {
#ifdef _WIN32
    const auto dir = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(dir);
#else
    const auto dir = testing_support::screenshotDirectory();
#endif
    std::ofstream(dir / name, std::ios::binary) << png;
}

// At 127 dots per inch a pixel is two report units: the table spans x 50 … 450 from y 50, its rows
// 30 pixels high; the page's bottom margin begins at y 1435.
TEST(ReportPages, InkWhereTheTableAndThePageNumberAreAndNowhereElse) {
    const report::DataSource t = fixture();
    const report::Table table(t);
    ASSERT_EQ(table.pages().size(), 3u);
    const std::string png = table.pagePng(2, 127);
    keepForALook("report-page2.png", png);
    const Picture page = decodePng(png);
    ASSERT_EQ(page.width, 1050);
    ASSERT_EQ(page.height, 1485);
    struct Probe {
        const char* what;
        int x0, x1, y0, y1;
        bool ink;
    } probes[] = {
        {"the left margin", 0, 46, 0, 1484, false},
        {"the top margin", 0, 1049, 0, 46, false},
        {"the table's left line", 49, 51, 55, 375, true},
        {"the head row's text", 55, 245, 51, 79, true},
        {"the first body row of page 2, 第11项", 55, 245, 81, 109, true},
        {"its number, 36", 255, 445, 81, 109, true},
        {"right of the table", 453, 1049, 0, 1430, false},
        {"below page 2's ten rows", 0, 1049, 384, 1430, false},
        {"the page number", 400, 650, 1436, 1484, true},
        {"left of the page number", 0, 380, 1436, 1484, false},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(page.inkIn(p.x0, p.x1, p.y0, p.y1), p.ink) << p.what;
    // The head's fill, where its text does not reach.
    EXPECT_EQ(page.at(440, 65), headFill);
    EXPECT_EQ(page.at(440, 95), 0xFFFFFFu);

    const Picture landscape = decodePng(report::Table(fixture(1)).pagePng(1, 127));
    EXPECT_EQ(landscape.width, 1485);
    EXPECT_EQ(landscape.height, 1050);
    EXPECT_TRUE(report::Table(t).pagePng(4, 127).empty()); // no such page
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != text.npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Pages of a printed file: a PDF on Linux, the printer's PostScript in the Windows build.
std::size_t printedPages(const std::filesystem::path& file) {
    const std::string text = fileText(file);
    return count(text, "/Type /Page\n") + count(text, "%%Page: ");
}

class ReportPreview : public ::testing::Test {
  protected:
    ReportPreview() {
        dir = std::filesystem::temp_directory_path() /
              ("report-preview-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ui.script.onWindow("打印预览");
        report::Table(source).preview();
    }
    ~ReportPreview() override {
        report::closePreviews();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    forms::Window& preview() {
        for (const forms::TopLevel& w : forms::backend().topLevelWindows())
            if (w.caption == "打印预览")
                return dynamic_cast<forms::Window&>(*forms::backend().findByHandle(w.handle));
        throw std::runtime_error("no preview window");
    }

    headless::TestUi ui;
    report::DataSource source = fixture();
    std::filesystem::path dir;
};

TEST_F(ReportPreview, PagesZoomsAndFits) {
    forms::Window& w = preview();
    auto& pageBox = w.get<forms::Edit>("页码框");
    auto& pageLabel = w.control("页码");
    EXPECT_TRUE(pageLabel.text().starts_with("/ 共 3 页")) << pageLabel.text();
    const std::string first = headless::appearance(w.control("页面")).picture;
    const Picture shown = decodePng(first);
    EXPECT_EQ(shown.width, w.control("页面").rect().width);
    EXPECT_EQ(shown.at(2, 2), 0x808080u);                              // the ground round the page
    EXPECT_EQ(shown.at(shown.width / 2, shown.height / 2), 0xFFFFFFu); // the page, whole in the middle

    struct Step {
        const char* button;
        const char* page;
    } steps[] = {{"下页", "2"}, {"尾页", "3"}, {"下页", "3"}, {"上页", "2"}, {"首页", "1"}};
    for (const Step& s : steps) {
        headless::click(w, s.button);
        EXPECT_EQ(pageBox.text(), s.page) << s.button;
    }
    headless::type(w, "页码框", "3");
    EXPECT_NE(headless::appearance(w.control("页面")).picture, first);
    headless::type(w, "页码框", "1");
    EXPECT_EQ(headless::appearance(w.control("页面")).picture, first);

    const int whole = percent(pageLabel);
    headless::click(w, "放大");
    EXPECT_NEAR(percent(pageLabel), whole * 1.25, 1); // the label rounds both zooms
    headless::click(w, "适合宽度");
    EXPECT_GT(percent(pageLabel), whole);
    headless::click(w, "整页");
    EXPECT_EQ(percent(pageLabel), whole);
    headless::chooseComboItem(w, "显示方式", "双页");
    keepForALook("report-preview-facing.png", headless::appearance(w.control("页面")).picture);
    headless::click(w, "下页");
    EXPECT_EQ(pageBox.text(), "3"); // pairs 1–2, 3
    headless::click(w, "关闭");
    EXPECT_TRUE(w.destroyed());
}

// In a window narrower than its toolbar (a small screen) the toolbar takes more rows: every control
// stays inside the window, none covers another, and the pages begin below them.
TEST_F(ReportPreview, TheToolbarStaysInsideANarrowWindow) {
    forms::Window& w = preview();
    const char* const toolbar[] = {"首页", "上页", "下页",     "尾页", "页码框",   "页码",
                                   "缩小", "放大", "适合宽度", "整页", "显示方式", "缩略图",
                                   "纸张", "方向", "打印",     "导出", "关闭"};
    for (int width : {1100, 1024, 600, 300}) {
        w.setRect({0, 0, width, 700});
        const forms::Rect pages = w.control("页面").rect();
        std::vector<forms::Rect> placed;
        for (const char* name : toolbar) {
            const forms::Rect r = w.control(name).rect();
            EXPECT_GE(r.left, 0) << name << " at " << width;
            EXPECT_LE(r.left + r.width, w.clientWidth()) << name << " at " << width;
            EXPECT_LE(r.top + r.height, pages.top) << name << " at " << width;
            for (const forms::Rect& o : placed)
                EXPECT_FALSE(r.left < o.left + o.width && o.left < r.left + r.width &&
                             r.top < o.top + o.height && o.top < r.top + r.height)
                    << name << " at " << width;
            placed.push_back(r);
        }
    }
}

TEST_F(ReportPreview, PrintsAllOrSomePagesToAFile) {
    forms::Window& w = preview();
    struct Case {
        const char* pages;
        std::size_t printed;
    } cases[] = {{"", 3}, {"2-3", 2}, {"current", 1}};
    headless::click(w, "下页");
    for (const Case& c : cases) {
        const auto printed = dir / (std::string("printed-") + (*c.pages ? c.pages : "all"));
        ui.script.answerDialog("打印", printed.string() + (*c.pages ? std::string("\n") + c.pages : ""));
        headless::click(w, "打印");
        EXPECT_EQ(printedPages(printed), c.printed) << c.pages;
    }
}

// The printer's sheet follows the table's paper and orientation.
TEST_F(ReportPreview, PrintsOnTheTablesPaperAndOrientation) {
    report::DataSource a3 = fixture(1);
    report::PageSetup setup = a3.pageSetup();
    setup.paper = 1;
    a3.setPageSetup(setup);
    ui.script.onWindow("打印预览");
    report::Table(a3).preview();
    const auto printed = dir / "a3";
    ui.script.answerDialog("打印", printed.string());
    headless::click(preview(), "打印");
    const std::string text = fileText(printed);
#ifdef _WIN32
    EXPECT_NE(text.find("media=A3"), text.npos);
    EXPECT_NE(text.find("%%Orientation: Landscape"), text.npos);
#else
    EXPECT_NE(text.find("/MediaBox [0 0 1191.000000 842.000000]"), text.npos); // points, wide side across
#endif
    EXPECT_EQ(printedPages(printed), 3u);
}

TEST_F(ReportPreview, ExportsATableAsCsvXlsxAndPdf) {
    forms::Window& w = preview();
    const auto csv = dir / "table.csv";
    ui.script.answerDialog(std::string(headless::popupMenu), "CSV 文件");
    ui.script.answerDialog("导出CSV", csv.string());
    headless::click(w, "导出");
    const std::string text = fileText(csv);
    EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF项目,数量\r\n第1项,6\r\n")) << text.substr(0, 40);
    EXPECT_EQ(count(text, "\r\n"), 26u);
    const auto xlsx = dir / "table.xlsx";
    ui.script.answerDialog(std::string(headless::popupMenu), "XLSX 文件");
    ui.script.answerDialog("导出XLSX", xlsx.string());
    headless::click(w, "导出");
    EXPECT_TRUE(fileText(xlsx).starts_with("PK\x03\x04")); // a workbook is a zip archive

    const auto pdf = dir / "table.pdf";
    ui.script.answerDialog(std::string(headless::popupMenu), "PDF 文件");
    ui.script.answerDialog("另存为PDF", pdf.string());
    headless::click(w, "导出");
    EXPECT_EQ(printedPages(pdf), 3u);
}

} // namespace
