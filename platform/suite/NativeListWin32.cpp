#include "NativeList.h"

#include "store/Text.h"

#include <stdexcept>

#include <windows.h>

#include <commctrl.h>

namespace standin {

namespace {

// A text as the ANSI messages take it; a text GBK cannot hold is refused rather than shown as '?'.
std::string gbk(const std::string& utf8) {
    auto text = text::utf8ToGbk(utf8);
    if (!text) throw std::runtime_error("a text of the list is not GBK: " + utf8);
    return *text;
}

class NativeList : public ListTarget {
  public:
    explicit NativeList(HWND list) : list_(list) {}

    void removeAllRows() override { SendMessageA(list_, LVM_DELETEALLITEMS, 0, 0); }
    void removeAllColumns() override {
        while (SendMessageA(list_, LVM_DELETECOLUMN, 0, 0)) {
        }
        columns_ = 0;
    }
    void addColumn(const std::string& title, int width) override {
        std::string text = gbk(title);
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.cx = width;
        column.pszText = text.data();
        column.iSubItem = columns_;
        if (SendMessageA(list_, LVM_INSERTCOLUMNA, columns_, reinterpret_cast<LPARAM>(&column)) < 0)
            throw std::runtime_error("the list view took no column " + title);
        ++columns_;
    }
    void addRow(const std::vector<std::string>& cells, std::intptr_t key) override {
        std::string first = gbk(cells.empty() ? std::string() : cells[0]);
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = int(SendMessageA(list_, LVM_GETITEMCOUNT, 0, 0));
        item.pszText = first.data();
        item.lParam = key;
        const int row = int(SendMessageA(list_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        if (row < 0) throw std::runtime_error("the list view took no row");
        for (std::size_t i = 1; i < cells.size(); ++i) {
            std::string text = gbk(cells[i]);
            LVITEMA sub{};
            sub.iSubItem = int(i);
            sub.pszText = text.data();
            SendMessageA(list_, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&sub));
        }
    }

  private:
    HWND list_;
    int columns_ = 0;
};

} // namespace

std::unique_ptr<ListTarget> nativeList(forms::Handle handle) {
    const HWND window = reinterpret_cast<HWND>(handle);
    char className[32] = {};
    if (!IsWindow(window) || !GetClassNameA(window, className, sizeof className) ||
        lstrcmpiA(className, WC_LISTVIEWA) != 0)
        return nullptr;
    return std::make_unique<NativeList>(window);
}

} // namespace standin
