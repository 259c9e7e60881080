#include "issuing/TaskEditorController.h"

#include "base/CloseGuard.h"
#include "base/HostSql.h"
#include "base/Module.h"
#include "base/NameLookup.h"
#include "base/Repeats.h"
#include "base/State.h"
#include "base/TaskCentreLink.h"
#include "issuing/DepartmentHierarchy.h"
#include "issuing/IssuedTaskController.h"
#include "issuing/RecipientSelection.h"
#include "operations/Publication.h"
#include "store/Lengths.h"
#include "store/Store.h"
#include "suite/Suite.h"

#include <charconv>
#include <tuple>

namespace issuing {

namespace {

using module::breadcrumb;
using module::message;
using module::state;

// 更新任务's answer when the task was deleted since the editor opened.
constexpr int taskGone = 2;

std::string dateText(const forms::Date& d) {
    return store::dateText(d.year, d.month, d.day);
}

// The date on the user's own calendar, as his date pickers show it.
forms::Date today() {
    return forms::backend().today();
}

std::optional<forms::Date> dateOf(const std::string& text) {
    const auto t = store::parseDateTime(text);
    if (!t) return std::nullopt;
    return forms::Date{t->year, t->month, t->day};
}

// The bytes of a hexadecimal text; nothing when it is not one.
std::optional<std::string> fromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        if (error != std::errc() || end != hex.data() + i + 2) return std::nullopt;
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

// Whether the text read through the connection is the stored text: the hexadecimal form of the
// column in UTF-8 passes any connection unchanged.
bool shownFaithfully(const std::string& shown, const std::optional<std::string>& storedHex) {
    const auto stored = storedHex ? fromHex(*storedHex) : std::nullopt;
    return stored && *stored == shown;
}

// Calendar order of two dates.
bool before(const forms::Date& a, const forms::Date& b) {
    return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

} // namespace

任务编辑控制器::任务编辑控制器() {
    breadcrumb("007.1004.017");
}

void 任务编辑控制器::bind(forms::Window& w) {
    c_.编辑框_接收部门 = &w.get<forms::Edit>("编辑框_接收部门");
    c_.编辑框_接收职工 = &w.get<forms::Edit>("编辑框_接收职工");
    c_.编辑框_任务标题 = &w.get<forms::Edit>("编辑框_任务标题");
    c_.编辑框_任务内容 = &w.get<forms::Edit>("编辑框_任务内容");
    c_.超级按钮_添加部门 = &w.get<forms::ImageButton>("超级按钮_添加部门");
    c_.超级按钮_添加职工 = &w.get<forms::ImageButton>("超级按钮_添加职工");
    c_.超级按钮_退出 = &w.get<forms::ImageButton>("超级按钮_退出");
    c_.超级按钮_修改发送 = &w.get<forms::ImageButton>("超级按钮_修改发送");
    c_.日期框_生效日期 = &w.get<forms::DatePicker>("日期框_生效日期");
    c_.日期框_终止日期 = &w.get<forms::DatePicker>("日期框_终止日期");
}

void 任务编辑控制器::unbind() {
    c_ = {};
}

forms::Window* 任务编辑控制器::window() const {
    return c_.编辑框_接收部门 ? &c_.编辑框_接收部门->window() : nullptr;
}

void 任务编辑控制器::初始化编辑窗口() {
    breadcrumb("007_1004_001");
    recipientSelection() = {};
    loadedTitle_.clear();
    loadedContent_.clear();
    forms::Window& w = *window();
    if (state().编辑模式 == module::EditMode::newTask) {
        w.setText("发布新任务");
        c_.日期框_生效日期->setDate(today());
        c_.日期框_终止日期->setDate(today());
        return;
    }
    if (state().编辑模式 != module::EditMode::modify) return;
    w.setText("修改任务");
    c_.超级按钮_修改发送->setText("修改任务");
    for (forms::ImageButton* add : {c_.超级按钮_添加部门, c_.超级按钮_添加职工}) {
        add->setText("查看");
        add->setVisible(false);
    }
    if (载入待修改任务() == 0) message("001_007_00013");
}

int 任务编辑控制器::载入待修改任务() {
    breadcrumb("007_1004_002");
    const auto sql =
        module::statement("SELECT *, HEX(CONVERT(任务标题 USING utf8mb4)) AS 标题原文, "
                          "HEX(CONVERT(任务内容 USING utf8mb4)) AS 内容原文 FROM zg_rwnr WHERE id = ?",
                          {static_cast<long long>(state().待修改任务编号)});
    if (!sql) return 0;
    auto row = module::queryRows(*sql);
    if (!row) return 0;
    row.first();
    using namespace store::zg_rwnr;
    const auto departments = row.field(接收部门编号), employees = row.field(接收人编号),
               created = row.field(创建时间), effective = row.field(生效日期), end = row.field(终止日期),
               title = row.field(任务标题), content = row.field(任务内容);
    if (!departments || !employees || !created || !effective || !end || !title || !content) return 0;
    c_.编辑框_接收部门->setText(编号列表转名称(1, *departments));
    c_.编辑框_接收职工->setText(编号列表转名称(2, *employees));
    if (const auto d = dateOf(*effective)) c_.日期框_生效日期->setDate(*d);
    if (const auto d = dateOf(*end)) c_.日期框_终止日期->setDate(*d);
    c_.编辑框_任务标题->setText(*title);
    c_.编辑框_任务内容->setText(*content);
    loadedTitle_ = c_.编辑框_任务标题->text();
    loadedContent_ = c_.编辑框_任务内容->text();
    // The caption tells which texts hold characters this connection cannot show; editing such a
    // text replaces them, leaving it as it is keeps them.
    std::string unshown;
    if (!shownFaithfully(*title, row.field("标题原文"))) unshown = "标题";
    if (!shownFaithfully(*content, row.field("内容原文"))) unshown += unshown.empty() ? "内容" : "和内容";
    if (!unshown.empty())
        window()->setText("修改任务（" + unshown + "含有无法显示的字符，修改" + unshown + "将替换这些字符）");
    return 1;
}

std::string 任务编辑控制器::编号列表转名称(int kind, const std::string& list) {
    breadcrumb("007_1004_003");
    auto& selection = recipientSelection();
    auto elements = store::splitIdList(list);
    if (kind == 1) {
        selection.所选部门标识 = elements;
        breadcrumb("007_1004_007");
        return module::列表名称(list, module::部门名称(elements));
    }
    if (kind == 2) {
        selection.所选职工标识 = elements;
        breadcrumb("007_1004_007");
        return module::列表名称(list, module::职工姓名(elements));
    }
    return {};
}

TaskEntries 任务编辑控制器::entries() const {
    return {c_.日期框_生效日期->date(), c_.日期框_终止日期->date(), c_.编辑框_任务标题->text(),
            c_.编辑框_任务内容->text()};
}

void 任务编辑控制器::校验并提交() {
    breadcrumb("007_1004_010");
    const auto now = store::parseDateTime(suite::services().取服务器时间(state().数据库句柄));
    const TaskEntries e = entries();
    if (before(e.终止日期, e.生效日期)) {
        message("001_007_00014");
        return;
    }
    if (now && before(e.生效日期, forms::Date{now->year, now->month, now->day})) {
        message("001_007_00015");
        return;
    }
    if (e.任务标题.empty()) {
        message("001_1000_00060", "任务标题");
        return;
    }
    if (c_.编辑框_接收部门->text().empty() && c_.编辑框_接收职工->text().empty()) {
        message("001_1000_00060", "请选择任务的发送范围");
        return;
    }
    if (e.任务内容.empty()) {
        message("001_1000_00060", "任务内容");
        return;
    }
    if (const auto what = whyUnstorable(e)) {
        message("001_1000_00060", *what);
        return;
    }
    const bool publishing = state().编辑模式 == module::EditMode::newTask;
    if (!publishing && state().编辑模式 != module::EditMode::modify) return;
    if (publishing) {
        const RecipientSelection& r = recipientSelection();
        if (!module::confirmUnlessRepeated(module::PublicationKey{r.接收部门列表, r.接收职工列表,
                                                                  dateText(e.生效日期), dateText(e.终止日期),
                                                                  e.任务标题, e.任务内容}))
            return;
    }
    forms::Window& w = *window();
    bool written = false;
    {
        module::CloseGuardScope guard(w.handle());
        const int result = publishing ? 发布任务() : 更新任务();
        written = result == 1;
        if (written) {
            if (auto& management = module::controllers().下发任务管理) management->载入下发任务();
            module::reloadTaskCentre();
        }
        if (result == taskGone)
            message("001_007_00029", "该任务已被删除");
        else
            message(publishing ? (written ? "001_007_00026" : "001_007_00027")
                               : (written ? "001_007_00028" : "001_007_00029"));
    }
    if (written) w.destroy();
}

int 任务编辑控制器::发布任务() {
    const TaskEntries e = entries();
    const RecipientSelection& r = recipientSelection();
    forms::WaitCursor wait;
    const auto published = operations::publishTask(
        module::actor(), {dateText(e.生效日期), dateText(e.终止日期), e.任务标题, e.任务内容, r.所选部门标识,
                          r.所选职工标识, r.接收部门列表, r.接收职工列表});
    return published.outcome == suite::Outcome::stored ? 1 : 0;
}

int 任务编辑控制器::更新任务() {
    const TaskEntries e = entries();
    operations::TaskChanges changes{dateText(e.生效日期), dateText(e.终止日期), std::nullopt, std::nullopt};
    if (e.任务标题 != loadedTitle_) changes.任务标题 = e.任务标题;
    if (e.任务内容 != loadedContent_) changes.任务内容 = e.任务内容;
    switch (operations::updateTask(module::actor(), state().待修改任务编号, changes)) {
    case suite::Outcome::stored:
        return 1;
    case suite::Outcome::conflict:
        return taskGone;
    default:
        return 0;
    }
}

// Only what is written is checked: a modify leaves a text as loaded unwritten, whatever another
// module stored there.
std::optional<std::string> 任务编辑控制器::whyUnstorable(const TaskEntries& e) const {
    const bool modifying = state().编辑模式 == module::EditMode::modify;
    if (!modifying || e.任务标题 != loadedTitle_)
        if (auto what = store::whyTitleUnstorable(module::connection(), "任务标题", e.任务标题)) return what;
    if (modifying && e.任务内容 == loadedContent_) return std::nullopt;
    return store::whyTextUnstorable(module::connection(), "任务内容", e.任务内容);
}

void 任务编辑控制器::选择接收部门() {
    breadcrumb("007_1004_013");
    if (c_.超级按钮_添加部门->text() != "添加") return;
    auto& selection = recipientSelection();
    const auto& s = state();
    const std::string answer = suite::services().添加人员(s.数据库句柄, preselection(selection.所选部门标识),
                                                          "", "", s.当前职工编号, 1, 0, "选择部门", "bm", 1);
    if (applyDepartmentAnswer(selection, answer)) 刷新接收显示();
}

void 任务编辑控制器::选择接收职工() {
    breadcrumb("007_1004_014");
    if (c_.超级按钮_添加职工->text() != "添加") return;
    auto& selection = recipientSelection();
    const auto& s = state();
    const std::string answer = suite::services().添加人员(s.数据库句柄, preselection(selection.所选职工标识),
                                                          "", "", s.当前职工编号, 1, 0, "选择人员", "bm", 0);
    c_.编辑框_接收职工->setText(applyPersonAnswer(selection, answer));
}

void 任务编辑控制器::刷新接收显示() {
    if (!c_.编辑框_接收部门) return;
    c_.编辑框_接收部门->setText(部门显示(recipientSelection().所选部门标识));
}

} // namespace issuing
