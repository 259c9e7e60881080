#include "PersonPicker.h"

#include "Dialog.h"

#include <deque>
#include <map>
#include <set>
#include <vector>

namespace standin {

namespace {

std::set<std::string> idsOf(const std::string& list) {
    std::set<std::string> ids;
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        if (end > start) ids.insert(list.substr(start, end - start));
        start = end + 1;
    }
    return ids;
}

long long number(const std::optional<std::string>& text) {
    try {
        return text ? std::stoll(*text) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

struct Department {
    long long id = 0;
    std::string code, name, parent;
};

std::string pickDepartments(store::Connection c, const PickerRequest& request) {
    const auto sql = store::bind(
        c, "SELECT id, 类别编号, 类别名称, 上级编号 FROM personmanage_sort WHERE 分类项 = ? ORDER BY id",
        {store::Text{request.kind}});
    if (!sql) return {};
    store::ResultSet r = store::query(c, *sql);
    std::vector<Department> rows;
    for (bool more = r.first(); more; more = r.next())
        rows.push_back({number(r.field("id")), r.field("类别编号").value_or(""),
                        r.field("类别名称").value_or(""), r.field("上级编号").value_or("0")});

    forms::FormSpec form{"添加人员", request.title, {200, 120, 360, 480}, {}};
    form.controls.push_back(control("tree", forms::Kind::TreeView, {8, 8, 336, 392}, {}, forms::CheckBoxes));
    form.controls.back().accessibleName = "部门";
    const auto preselected = idsOf(request.preselection);
    return runDialog(
        form,
        [&](forms::Window& w) {
            auto& tree = w.get<forms::TreeView>("tree");
            std::map<std::string, std::vector<std::size_t>> children; // by parent code
            std::set<std::string> codes;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                children[rows[i].parent].push_back(i);
                codes.insert(rows[i].code);
            }
            // Each department under its parent, siblings in id order. Rows whose parent is not a
            // department, or that sit in a loop of parents, go to the top so that they stay choosable.
            std::vector<bool> placed(rows.size());
            std::deque<std::pair<std::size_t, forms::TreeView::Node>> pending;
            auto place = [&](std::size_t first) {
                for (pending.push_back({first, -1}); !pending.empty(); pending.pop_front()) {
                    const auto [i, parent] = pending.front();
                    if (placed[i]) continue;
                    placed[i] = true;
                    const auto node = tree.addNode(parent, rows[i].name);
                    tree.setNodeValue(node, rows[i].id);
                    tree.setNodeChecked(node, preselected.count(std::to_string(rows[i].id)) > 0);
                    for (std::size_t child : children[rows[i].code])
                        pending.push_back({child, node});
                }
            };
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (rows[i].parent == "0" || !codes.count(rows[i].parent)) place(i);
            for (std::size_t i = 0; i < rows.size(); ++i)
                place(i);
            tree.expandAll();
        },
        [](forms::Window& w) {
            auto& tree = w.get<forms::TreeView>("tree");
            std::string answer;
            for (int i = 0; i < tree.nodeCount(); ++i)
                if (tree.nodeChecked(tree.nodeAt(i)))
                    answer += std::to_string(tree.nodeValue(tree.nodeAt(i))) + ",";
            return answer;
        });
}

struct Person {
    std::string id, number, name;
    bool chosen = false;
};

std::string pickEmployees(store::Connection c, const PickerRequest& request) {
    store::ResultSet r = store::query(c, "SELECT id, 员工编号, 姓名 FROM personnel_file ORDER BY 员工编号");
    const auto preselected = idsOf(request.preselection);
    std::vector<Person> people;
    for (bool more = r.first(); more; more = r.next()) {
        Person p{r.field("id").value_or(""), r.field("员工编号").value_or(""), r.field("姓名").value_or("")};
        p.chosen = preselected.count(p.id) > 0;
        people.push_back(p);
    }
    std::vector<std::size_t> shown; // people in the list, by row

    // The ticks of the rows shown go back to the people before the list changes or closes.
    auto keepTicks = [&](forms::ListView& list) {
        for (std::size_t row = 0; row < shown.size(); ++row)
            people[shown[row]].chosen = list.rowChecked(int(row));
    };
    auto fill = [&](forms::Window& w) {
        auto& list = w.get<forms::ListView>("list");
        const std::string wanted = w.control("search").text();
        list.removeAllRows();
        shown.clear();
        for (std::size_t i = 0; i < people.size(); ++i) {
            const Person& p = people[i];
            if (!wanted.empty() && p.number.find(wanted) == std::string::npos &&
                p.name.find(wanted) == std::string::npos)
                continue;
            const int row = list.addRow({p.number, p.name});
            list.setRowChecked(row, p.chosen);
            shown.push_back(i);
        }
    };

    forms::FormSpec form{"添加人员", request.title, {200, 120, 360, 480}, {}};
    form.controls.push_back(control("searchLabel", forms::Kind::Label, {8, 10, 40, 20}, "查找："));
    form.controls.push_back(control("search", forms::Kind::Edit, {50, 8, 294, 22}));
    form.controls.push_back(control("list", forms::Kind::ListView, {8, 38, 336, 362}, {}, forms::CheckBoxes));
    form.controls.back().accessibleName = "人员";
    return runDialog(
        form,
        [&](forms::Window& w) {
            auto& list = w.get<forms::ListView>("list");
            list.addColumn("员工编号", 100);
            list.addColumn("姓名", 200);
            list.setFullRowSelect(true);
            w.get<forms::Edit>("search").onChanged = [&, window = &w] {
                keepTicks(list);
                fill(*window);
            };
            fill(w);
        },
        [&](forms::Window& w) {
            keepTicks(w.get<forms::ListView>("list"));
            std::string answer;
            for (const Person& p : people)
                if (p.chosen) answer += p.number + ",";
            return answer;
        });
}

} // namespace

std::string pickPersons(store::Connection c, const PickerRequest& request) {
    if (!c || !forms::hasBackend()) return {};
    if (forms::Observer* o = forms::backend().observer())
        if (auto answer =
                o->dialog("添加人员", request.title + "\n" + request.preselection + "\n" + request.kind))
            return *answer;
    return request.departments ? pickDepartments(c, request) : pickEmployees(c, request);
}

} // namespace standin
