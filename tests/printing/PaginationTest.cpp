// Pages as a reader counts them: over every paper and orientation, fixed and automatic rows per page,
// with and without a footer, every data row is printed exactly once, no row crosses the page's bottom
// margin, and footer rows close their pages.
#include "PrintFixture.h"
#include "printing/ReportBuilder.h"

#include <map>

namespace printing_test {
namespace {

constexpr int dataRows = 130;
constexpr const char* footerLine = "制表人";

class Pagination : public PrintTest {
  protected:
    Pagination() {
        std::vector<std::vector<std::string>> rows;
        for (int i = 1; i <= dataRows; ++i) {
            // Every seventh title is long enough to wrap, so rows differ in height.
            std::string title = "任务" + std::to_string(i);
            if (i % 7 == 0) title += "：整理华东区域渠道的客户档案并提交季度总结报告";
            rows.push_back({title, std::to_string(i * 3)});
        }
        fillList({{"任务标题", 120}, {"数量", 40}}, rows);
    }

    report::DataSource build(int paper, int orientation, int rowsPerPage, bool footer) {
        printing::ReportParameters p;
        p.listView = list().handle();
        p.printColumns = {0, 1};
        p.serialColumn = true;
        p.totals = {"一"};
        p.titleFont = {"宋体", "0", "1", "52"};
        p.title = "任务清单";
        p.headerParts = {"任务中心"};
        p.paper = paper;
        p.orientation = orientation;
        p.rowsPerPage = rowsPerPage;
        p.pageNumberPosition = 5;
        if (footer) p.footerParts = {footerLine};
        report::DataSource t;
        EXPECT_EQ(printing::填充报表(p, list(), t, [] { return true; }), printing::Filled::Ready);
        return t;
    }
};

TEST_F(Pagination, EveryRowOnceAndInsideItsPage) {
    for (int paper = 0; paper <= 8; ++paper)
        for (int orientation : {0, 1})
            for (int rowsPerPage : {0, 10, 60})
                for (bool footer : {false, true}) {
                    SCOPED_TRACE(::testing::Message()
                                 << "paper " << paper << ", orientation " << orientation << ", rows per page "
                                 << rowsPerPage << (footer ? ", footer" : ""));
                    const report::DataSource t = build(paper, orientation, rowsPerPage, footer);
                    const report::Table table(t);
                    const auto pages = table.pages();
                    const report::PageSetup setup = t.pageSetup();
                    const double bottom = table.pageHeight() - setup.bottomMargin;
                    std::map<std::string, int> printed;
                    int footers = 0;
                    for (std::size_t page = 0; page < pages.size(); ++page) {
                        double y = setup.topMargin;
                        for (int r = 1; r <= 3; ++r)
                            y += t.rowHeight(r) * table.drawScale();
                        int data = 0;
                        for (std::size_t i = 0; i < pages[page].size(); ++i) {
                            const int r = pages[page][i];
                            y += t.rowHeight(r) * table.drawScale();
                            EXPECT_LE(y, bottom + 1e-6) << "row " << r << " on page " << page + 1;
                            if (t.text(r, 1) == footerLine) {
                                ++footers;
                                // A footer row ends its page; on the last page only the totals row
                                // and the remark could follow, and this report has no remark.
                                EXPECT_EQ(i + 1, pages[page].size()) << "footer inside page " << page + 1;
                            } else if (t.text(r, 1).starts_with(" 合计共")) {
                                EXPECT_EQ(page + 1, pages.size());
                            } else {
                                ++printed[t.text(r, 1)];
                                ++data;
                            }
                        }
                        if (rowsPerPage > 0) {
                            EXPECT_LE(data, rowsPerPage) << "page " << page + 1;
                        }
                        if (footer) {
                            EXPECT_EQ(t.text(pages[page].back(), 1), footerLine) << "page " << page + 1;
                        }
                    }
                    ASSERT_EQ(printed.size(), std::size_t(dataRows));
                    for (int i = 1; i <= dataRows; ++i)
                        EXPECT_EQ(printed[std::to_string(i)], 1) << "data row " << i;
                    EXPECT_EQ(footers, footer ? int(pages.size()) : 0);
                    // A fixed count that fits is kept exactly: N means N (a landscape 三十二开 page holds
                    // fewer).
                    if (rowsPerPage == 10 && !(paper == 8 && orientation == 1)) {
                        EXPECT_EQ(pages.front().size(), footer ? 11u : 10u);
                    }
                }
}

} // namespace
} // namespace printing_test
