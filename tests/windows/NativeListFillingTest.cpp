// The list-filling service on native windows: it fills a list view through its window handle with
// the control's ANSI messages, GBK texts and each row's key as its item data, and the forms layer,
// which the module reads its lists through, sees those rows.
#include "store/Utf16.h"
#include "suite/SuiteFixture.h"
#include "win32/Win32Backend.h"

#include <windows.h>

#include <commctrl.h>

namespace {

class NativeListFilling : public SuiteTest {
  protected:
    NativeListFilling() {
        std::string values;
        for (int i = 1; i <= 25; ++i)
            values +=
                (i > 1 ? "," : "") + std::string("('0001', '任务") + std::to_string(i) + "', '2007-1-1')";
        db.exec("INSERT INTO zg_rwnr (发送人编号, 任务标题, 生效日期) VALUES " + values);
    }
    int fill(HostInt list) {
        return services().刷新超表(conn(), list, "007_006_01", "SELECT * FROM zg_rwnr", 1, 2, "0001");
    }
};

using text::wide;

TEST_F(NativeListFilling, AListViewOfNoFormsWindowIsFilledByItsHandle) {
    InitCommonControls();
    HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_POPUP | LVS_REPORT, 0, 0, 400, 300, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(list);
    EXPECT_EQ(fill(reinterpret_cast<HostInt>(list)), 2);

    wchar_t text[64] = {};
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = text;
    column.cchTextMax = 64;
    ASSERT_TRUE(SendMessageW(list, LVM_GETCOLUMNW, 0, reinterpret_cast<LPARAM>(&column)));
    EXPECT_EQ(std::wstring(text), wide("任务标题"));
    EXPECT_EQ(column.cx, 240);

    // The second page, newest first: tasks 5 to 1.
    ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 5);
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.pszText = text;
    item.cchTextMax = 64;
    ASSERT_TRUE(SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(item.lParam, 5);
    EXPECT_EQ(std::wstring(text), wide("任务5"));
    DestroyWindow(list);
}

TEST_F(NativeListFilling, TheFormsLayerReadsTheRowsFromTheControl) {
    forms::installBackend(makeWin32Backend());
    {
        forms::FormSpec form{"列表", "列表", {0, 0, 420, 320}, {}};
        form.controls.push_back({.name = "list", .kind = forms::Kind::ListView, .rect = {0, 0, 400, 280}});
        auto window = forms::backend().createWindow(form);
        auto& list = window->get<forms::ListView>("list");
        EXPECT_EQ(fill(list.handle()), 2);
        EXPECT_EQ(list.columnTitle(0), "任务标题");
        ASSERT_EQ(list.rowCount(), 5);
        EXPECT_EQ(list.itemValue(4), 1);
        EXPECT_EQ(list.cell(4, 0), "任务1");
        window->destroy();
    }
    forms::removeBackend();
}

} // namespace
