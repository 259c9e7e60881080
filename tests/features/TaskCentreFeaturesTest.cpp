// The task centre's additions: overdue rows counted in the status bar, and the export of every page
// of the current query, read back from the files.
#include "forms/Dialogs.h"
#include "platform/ui/headless/Headless.h"
#include "support/ModuleHarness.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using testing_support::ModuleHarness;

constexpr const char* 列表 = "超级列表框_总列表";
constexpr const char* 状态条 = "状态条1";

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class TaskCentreFeatures : public ModuleHarness {
  protected:
    void SetUp() override {
        ModuleHarness::SetUp();
        db->exec("INSERT INTO personnel_file (id, 员工编号, 姓名, 所属部门) VALUES (2, '0002', '王芳', '5')");
    }
    void task(int id, const std::string& end, const std::string& state, const std::string& persons = ",0002,",
              const std::string& departments = "") {
        db->exec(
            "INSERT INTO zg_rwnr (id, 发送人编号, 接收部门编号, 接收人编号, 创建时间, 发布时间, 生效日期, "
            "终止日期, 任务标题, 任务内容) VALUES (" +
            std::to_string(id) + ", '0001', '" + departments + "', '" + persons +
            "', '2020-1-1 8:0:0', '2020-1-1 8:0:0', '2020-1-1', '" + end + "', '任务" + std::to_string(id) +
            "', '内容')");
        if (!state.empty())
            db->exec("INSERT INTO zg_rwsp (职工编号, 任务编号, 是否查看, 任务状态) VALUES ('0002', '" +
                     std::to_string(id) + "', '真', '" + state + "')");
    }
    std::vector<int> overdueRows(forms::Window& w) {
        auto& list = w.get<forms::ListView>(列表);
        std::vector<int> rows;
        for (int row = 0; row < list.rowCount(); ++row)
            if (list.rowTextColor(row)) rows.push_back(int(list.itemValue(row)));
        return rows;
    }
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("centre-" + std::to_string(::getpid()));
};

TEST_F(TaskCentreFeatures, OverdueRowsOfEachPageAreColouredAndCounted) {
    task(1, "2020-3-1", "未完成");
    task(2, "2020-3-1", "已完成");
    task(3, "2999-1-1", "未完成");
    task(4, "", "未完成");
    task(5, "2020-3-1", "", "", ",5,"); // through his department, no assignment of his yet
    task(6, "2020-03-01", "未完成");    // written with leading zeros by another program
    for (int id = 7; id <= 27; ++id)
        task(id, "2020-3-1", "未阅读");
    openTaskCentre("0002", [&](forms::Window& w) {
        auto& bar = w.get<forms::StatusBar>(状态条);
        EXPECT_EQ(bar.partText(1), "逾期：20") << "the first page of 21 unread tasks";
        headless::click(w, "超级按钮_尾页");
        EXPECT_EQ(overdueRows(w), std::vector<int>{7});
        EXPECT_EQ(bar.partText(1), "逾期：1");
        headless::selectTreeNode(w, "树型框1", "任务管理面板/我的任务/未完成任务");
        EXPECT_EQ(overdueRows(w), (std::vector<int>{6, 1}));
        headless::selectTreeNode(w, "树型框1", "任务管理面板/我的任务");
        EXPECT_EQ(bar.partText(1), "逾期：20");
        headless::click(w, "超级按钮_尾页");
        EXPECT_EQ(overdueRows(w), (std::vector<int>{7, 6, 5, 1})) << "2 is final, 3 not due, 4 has no end";
        headless::selectTreeNode(w, "树型框1", "任务管理面板/我的文档/收到的文件");
        EXPECT_EQ(bar.partText(1), "");
        headless::selectTreeNode(w, "树型框1", "任务管理面板");
        EXPECT_EQ(bar.partText(1), "");
        headless::closeBox(w);
    });
}

TEST_F(TaskCentreFeatures, ExportWritesEveryPageOfTheQueryInTheListsColumnsAndOrder) {
    for (int id = 1; id <= 45; ++id)
        task(id, "2020-3-" + std::to_string(id % 28 + 1), "未阅读");
    observer.answerDialog(std::string(headless::popupMenu), "导出为 CSV 文件…");
    observer.answerDialog(std::string(headless::saveFileDialog), file.string() + ".CSV");
    observer.answerNext(forms::IDOK, "已导出 45 行");
    observer.answerDialog(std::string(headless::popupMenu), "导出为 Excel 文件…");
    observer.answerDialog(std::string(headless::saveFileDialog), file.string());
    observer.answerNext(forms::IDOK, "已导出 45 行");
    openTaskCentre("0002", [&](forms::Window& w) {
        EXPECT_EQ(w.get<forms::ListView>(列表).rowCount(), 20);
        headless::click(w, "超级按钮_下页");
        headless::rightClick(w, 列表, 3);
        headless::rightClick(w, 列表, 3);
        EXPECT_EQ(w.get<forms::StatusBar>(状态条).partText(1), "逾期：20") << "put back after the export";
        headless::closeBox(w);
    });
    const std::string csv = readFile(file.string() + ".CSV");
    std::string expected = "\xEF\xBB\xBF任务标题,生效日期,终止日期,发布时间\r\n";
    for (int id = 45; id >= 1; --id)
        expected += "任务" + std::to_string(id) + ",2020-1-1,2020-3-" + std::to_string(id % 28 + 1) +
                    ",2020-1-1 8:0:0\r\n";
    EXPECT_EQ(csv, expected);
    FILE* unzip = popen(("unzip -p '" + file.string() + ".xlsx' xl/worksheets/sheet1.xml").c_str(), "r");
    ASSERT_TRUE(unzip);
    std::string sheet;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, unzip))
        sheet.append(buffer, n);
    pclose(unzip);
    EXPECT_NE(sheet.find("<dimension ref=\"A1:D46\"/>"), std::string::npos) << sheet.substr(0, 400);
    EXPECT_LT(sheet.find(">任务45<"), sheet.find(">任务1<"));
    std::filesystem::remove(file.string() + ".CSV");
    std::filesystem::remove(file.string() + ".xlsx");
}

TEST_F(TaskCentreFeatures, AColumnFoundInNoFieldOfTheQueryStopsTheExport) {
    task(1, "2020-3-1", "未阅读");
    observer.answerDialog(std::string(headless::popupMenu), "导出为 CSV 文件…");
    observer.answerNext(forms::IDOK, "列表的列无法与查询结果对应");
    openTaskCentre("0002", [&](forms::Window& w) {
        // As a list-filling service that shows a computed column would leave it.
        w.get<forms::ListView>(列表).setCell(0, 0, "任务1（加急）");
        headless::rightClick(w, 列表, 0);
        headless::closeBox(w);
    });
}

} // namespace
