#include "printing/FormulaWindows.h"

#include "printing/FormulaColumns.h"
#include "printing/FormulaForm.h"
#include "printing/PrintState.h"

#include <algorithm>
#include <vector>

namespace printing {

namespace {

int characterCount(std::string_view utf8) {
    return int(std::count_if(utf8.begin(), utf8.end(),
                             [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void message(const char* text, const char* title, forms::Icon icon) {
    forms::showMessageBox({text, title, icon, forms::Buttons::Ok});
}

// The controls both windows share and what they do alike.
class FormulaWindow {
  public:
    FormulaWindow(const FormulaTargets& targets, bool modify)
        : targets_(targets), window_(forms::backend().createWindow(formulaForm(modify))),
          新列名编辑框(window_->get<forms::Edit>("新列名编辑框")),
          公式编辑框(window_->get<forms::Edit>("公式编辑框")),
          列内容(window_->get<forms::ComboBox>("列内容")) {
        列内容.clear();
        for (int i = 0; i < targets.显示列表框.count(); ++i)
            if (targets.显示列表框.checked(i)) 列内容.addItem(targets.显示列表框.itemText(i));
        列内容.onUserSelected = [this] {
            const int chosen = 列内容.currentIndex();
            if (chosen < 0) return;
            const std::string formula = 公式编辑框.text() + "[" + 列内容.itemText(chosen) + "]";
            公式编辑框.setText(formula);
            公式编辑框.setFocus();
            公式编辑框.setCaret(characterCount(formula)); // after the appended reference
        };
        window_->get<forms::Button>("取消").onClick = [this] { window_->destroy(); };
    }

    forms::Window& window() { return *window_; }
    std::string name() const { return 新列名编辑框.text(); }
    std::string formula() const { return 公式编辑框.text(); }

    // The checks add and modify share: both texts given, and a formula that evaluates.
    bool entryAccepted() {
        if (name().empty() || formula().empty()) {
            message("自定义列标题或者公式填写错误！", "提示", forms::Icon::Error);
            return false;
        }
        if (!passesFormulaTest(formula())) {
            message("公式设置有误！", "提示", forms::Icon::Information);
            公式编辑框.setFocus();
            return false;
        }
        return true;
    }

    const FormulaTargets& targets_;
    std::unique_ptr<forms::Window> window_;
    forms::Edit &新列名编辑框, &公式编辑框;
    forms::ComboBox& 列内容;
};

} // namespace

bool 列名已存在(const FormulaTargets& t, std::string_view name) {
    for (int i = 0; i < t.显示列表框.count(); ++i)
        if (t.显示列表框.itemText(i) == name) return true;
    for (int r = 0; r < t.自定义列表框.rowCount(); ++r)
        if (t.自定义列表框.cell(r, 0) == name) return true;
    return false;
}

void openAddFormula(const FormulaTargets& t) {
    FormulaWindow f(t, false);
    f.window().get<forms::Button>("确定").onClick = [&f, &t] {
        if (!f.entryAccepted()) return;
        if (列名已存在(t, f.name())) return message("存在同名列！", "错误", forms::Icon::Error);
        state().公式列表.push_back(f.name());
        state().公式列表.push_back(f.formula());
        t.自定义列表框.addRow({f.name(), f.formula()});
        f.window().destroy();
    };
    f.新列名编辑框.setFocus();
    f.window().showModal();
}

void openModifyFormula(const FormulaTargets& t) {
    const int selected = t.自定义列表框.currentRow();
    if (selected < 0) return;
    FormulaWindow f(t, true);
    f.新列名编辑框.setText(t.自定义列表框.cell(selected, 0));
    f.公式编辑框.setText(t.自定义列表框.cell(selected, 1));
    state().原列名 = f.name();
    f.window().get<forms::Button>("确定").onClick = [&f, &t] {
        if (!f.entryAccepted()) return;
        if (f.name() != state().原列名 && 列名已存在(t, f.name()))
            return message("存在同名列！", "错误", forms::Icon::Error);
        const int row = t.自定义列表框.currentRow();
        const std::string old = t.自定义列表框.cell(row, 0);
        auto& list = state().公式列表;
        for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
            if (list[i] != old) continue;
            list[i] = f.name();
            list[i + 1] = f.formula();
            break;
        }
        t.自定义列表框.setCell(row, 0, f.name());
        t.自定义列表框.setCell(row, 1, f.formula());
        t.刷新统计列表();
        f.window().destroy();
    };
    f.新列名编辑框.setFocus();
    f.window().showModal();
}

void deleteFormula(const FormulaTargets& t) {
    const int selected = t.自定义列表框.currentRow();
    if (selected < 0) return message("没有选择任何要删除的列名！", "提示", forms::Icon::Information);
    const std::string name = t.自定义列表框.cell(selected, 0);
    // The check list box cannot remove one item: it is filled again without the column's name.
    std::vector<std::pair<std::string, bool>> kept;
    for (int i = 0; i < t.统计列表框.count(); ++i)
        if (t.统计列表框.itemText(i) != name)
            kept.emplace_back(t.统计列表框.itemText(i), t.统计列表框.checked(i));
    t.统计列表框.clear();
    for (const auto& [text, ticked] : kept)
        t.统计列表框.setChecked(t.统计列表框.addItem(text), ticked);
    auto& list = state().公式列表;
    const std::size_t first = std::size_t(selected) * 2;
    if (first + 1 < list.size())
        list.erase(list.begin() + std::ptrdiff_t(first), list.begin() + std::ptrdiff_t(first) + 2);
    t.自定义列表框.removeRow(selected);
}

} // namespace printing
