#include "FilterDialog.h"

#include "Dialog.h"

namespace standin {

std::string chooseDisplayScheme(const std::string& listCode, const std::vector<DisplayScheme>& schemes,
                                const std::string& current) {
    if (!forms::hasBackend()) return {};
    if (forms::Observer* o = forms::backend().observer())
        if (auto answer = o->dialog("筛选", listCode)) return *answer;

    forms::FormSpec form{"筛选", "筛选", {220, 160, 400, 330}, {}};
    form.controls.push_back(control("label", forms::Kind::Label, {8, 8, 368, 20}, "请选择列表的显示方案："));
    form.controls.push_back(control("schemes", forms::Kind::ListView, {8, 30, 368, 220}));
    return runDialog(
        form,
        [&](forms::Window& w) {
            auto& list = w.get<forms::ListView>("schemes");
            list.setFullRowSelect(true);
            list.addColumn("方案编号", 110);
            list.addColumn("方案名称", 240);
            for (const auto& s : schemes) {
                const int row = list.addRow({s.number, s.name});
                if (s.number == current) list.setCurrentRow(row);
            }
            list.onDoubleClick = [&w] { w.get<forms::Button>("ok").onClick(); };
        },
        [&](forms::Window& w) {
            const int row = w.get<forms::ListView>("schemes").currentRow();
            return row >= 0 && row < int(schemes.size()) ? schemes[std::size_t(row)].number : std::string();
        });
}

} // namespace standin
