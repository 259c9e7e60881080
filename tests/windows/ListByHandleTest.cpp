// The report list as a sibling library fills it: through its HWND, with ANSI messages and GBK texts.
// The module reads what the sibling put there, and the sibling what the module put there.
#include "forms/Forms.h"
#include "store/Text.h"
#include "win32/Win32Backend.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

using namespace forms;

namespace {

std::string gbk(const std::string& utf8) {
    return text::utf8ToGbk(utf8).value();
}

// What a sibling does with the list's handle.
struct Sibling {
    HWND list;

    void addColumn(int index, const std::string& title, int width) const {
        std::string t = gbk(title);
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = t.data();
        column.cx = width;
        SendMessageA(list, LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&column));
    }
    void addRow(const std::vector<std::string>& cells, LPARAM value) const {
        std::string first = gbk(cells.front());
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = int(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        item.pszText = first.data();
        item.lParam = value;
        const auto row = SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        for (std::size_t c = 1; c < cells.size(); ++c) {
            std::string t = gbk(cells[c]);
            LVITEMA sub{};
            sub.iSubItem = int(c);
            sub.pszText = t.data();
            SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&sub));
        }
    }
    void check(int row) const {
        LVITEMA item{};
        item.stateMask = LVIS_STATEIMAGEMASK;
        item.state = INDEXTOSTATEIMAGEMASK(2);
        SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
    }
    std::string cell(int row, int column) const {
        char buffer[64] = {};
        LVITEMA item{};
        item.iSubItem = column;
        item.pszText = buffer;
        item.cchTextMax = sizeof buffer;
        SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
        return buffer;
    }
    void removeAllRows() const { SendMessageA(list, LVM_DELETEALLITEMS, 0, 0); }
};

FormSpec listForm() {
    return {.name = "任务中心",
            .caption = "任务中心",
            .rect = {50, 50, 640, 400},
            .controls = {{.name = "超级列表框_总列表",
                          .kind = Kind::ListView,
                          .rect = {8, 8, 600, 300},
                          .options = CheckBoxes,
                          .fontFamily = "宋体"}}};
}

class ListByHandle : public testing::Test {
  protected:
    void SetUp() override {
        installBackend(makeWin32Backend());
        w = backend().createWindow(listForm());
    }
    void TearDown() override {
        w.reset();
        removeBackend();
    }
    std::unique_ptr<Window> w;
};

} // namespace

TEST_F(ListByHandle, TheModuleReadsTheRowsASiblingFilled) {
    auto& list = w->get<ListView>("超级列表框_总列表");
    const Sibling sibling{reinterpret_cast<HWND>(list.handle())};
    sibling.addColumn(0, "任务标题", 160);
    sibling.addColumn(1, "发送人", 80);
    sibling.addColumn(2, "状态", 70);
    // Longer than any first guess at a buffer: nothing is cut off.
    std::string longTitle;
    for (int i = 0; i < 150; ++i)
        longTitle += "长标题";
    struct Row {
        std::vector<std::string> cells;
        std::intptr_t value;
        bool checked;
    };
    const std::vector<Row> rows = {
        {{"季度报表汇总", "张三", "未阅读"}, 101, false},
        {{longTitle, "李四", "未完成"}, 102, true},
        {{"年度预算编制", "王五", ""}, 2147483647, false},
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        sibling.addRow(rows[r].cells, rows[r].value);
        if (rows[r].checked) sibling.check(int(r));
    }

    EXPECT_EQ(list.columnCount(), 3);
    EXPECT_EQ(list.columnTitle(0), "任务标题");
    EXPECT_EQ(list.columnTitle(1), "发送人");
    EXPECT_EQ(list.columnWidth(0), 160);
    ASSERT_EQ(list.rowCount(), int(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(r);
        for (std::size_t c = 0; c < rows[r].cells.size(); ++c)
            EXPECT_EQ(list.cell(int(r), int(c)), rows[r].cells[c]);
        EXPECT_EQ(list.itemValue(int(r)), rows[r].value);
        EXPECT_EQ(list.rowChecked(int(r)), rows[r].checked);
    }
    EXPECT_TRUE(list.hasCheckBoxes());
    EXPECT_EQ(list.font().family, "宋体");

    // And the other way: what the module adds, the sibling reads in GBK.
    const int added = list.addRow({"新任务", "赵六"});
    list.setItemValue(added, 7);
    EXPECT_EQ(sibling.cell(added, 0), gbk("新任务"));
    EXPECT_EQ(sibling.cell(added, 1), gbk("赵六"));
    EXPECT_EQ(list.itemValue(added), 7);
}

// A row's own colour belongs to that row: when the sibling empties and refills the list, the new
// rows come in the list's colour.
TEST_F(ListByHandle, RowColoursFollowTheRowsWhoeverChangesThem) {
    auto& list = w->get<ListView>("超级列表框_总列表");
    const Sibling sibling{reinterpret_cast<HWND>(list.handle())};
    sibling.addColumn(0, "任务标题", 160);
    for (const char* title : {"甲", "乙", "丙"})
        sibling.addRow({title}, 0);
    list.setRowTextColor(1, rgb(255, 0, 0));
    list.removeRow(0);
    EXPECT_EQ(list.rowTextColor(0), rgb(255, 0, 0));
    EXPECT_EQ(list.rowTextColor(1), std::nullopt);

    sibling.removeAllRows();
    for (const char* title : {"丁", "戊"})
        sibling.addRow({title}, 0);
    EXPECT_EQ(list.rowTextColor(0), std::nullopt);
    EXPECT_EQ(list.rowTextColor(1), std::nullopt);
    list.setRowTextColor(1, rgb(0, 0, 255));
    EXPECT_EQ(list.rowTextColor(1), rgb(0, 0, 255));
    EXPECT_EQ(list.rowTextColor(2), std::nullopt);
}
