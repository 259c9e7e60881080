#include "issuing/Publishing.h"

#include "base/HostSql.h"
#include "base/NameLookup.h"
#include "base/State.h"
#include "store/Store.h"
#include "suite/Suite.h"
#include "suite/Transaction.h"

#include <charconv>
#include <optional>
#include <vector>

namespace issuing {

namespace {

std::string dateText(const forms::Date& d) {
    return store::dateText(d.year, d.month, d.day);
}

// The new task's id from the insert just made on this connection: two identical publications
// can never resolve to the same task.
long long insertedId() {
    const std::string text =
        suite::services().单项查询(module::state().数据库句柄, "SELECT LAST_INSERT_ID() AS id", "id");
    long long id = 0;
    std::from_chars(text.data(), text.data() + text.size(), id);
    return id;
}

// The 类别编号 of every chosen department, in order; nothing when one of them has none.
std::optional<std::vector<std::string>> departmentCodes(const std::vector<std::string>& ids) {
    using namespace store::personmanage_sort;
    const auto rows = module::lookupRows(table, id, {类别编号}, ids);
    std::vector<std::string> codes;
    for (const auto& department : ids) {
        const auto found = rows.find(department);
        if (found == rows.end() || found->second.front().empty()) return std::nullopt;
        codes.push_back(found->second.front());
    }
    return codes;
}

// The members of the departments and the chosen employees, each employee once, in the order the
// database gives them; nothing when the query fails or a row has no employee number.
std::optional<std::vector<std::string>> recipients(const std::vector<std::string>& departmentCodes,
                                                   const std::vector<std::string>& employeeIds) {
    std::vector<std::string> ids;
    for (const auto& id : employeeIds)
        if (!id.empty()) ids.push_back(id);
    std::vector<std::string> numbers;
    if (departmentCodes.empty() && ids.empty()) return numbers;
    std::optional<std::string> sql;
    const std::string select = "SELECT DISTINCT 员工编号 FROM personnel_file WHERE ";
    if (ids.empty())
        sql = module::statement(select + "所属部门 IN (?)", {store::TextList{departmentCodes}});
    else if (departmentCodes.empty())
        sql = module::statement(select + "id IN (?)", {store::TextList{ids}});
    else
        sql = module::statement(select + "所属部门 IN (?) OR id IN (?)",
                                {store::TextList{departmentCodes}, store::TextList{ids}});
    if (!sql) return std::nullopt;
    auto rows = module::queryRows(*sql);
    if (!rows) return std::nullopt;
    for (bool more = rows.first(); more; more = rows.next()) {
        auto number = rows.field(0u);
        if (!number || number->empty()) return std::nullopt;
        numbers.push_back(std::move(*number));
    }
    return numbers;
}

// The update of a modify: the dates always, a text only when the user changed it.
std::optional<std::string> changeStatement(HostInt taskId, const TaskChanges& changes) {
    auto sql =
        module::statement("UPDATE zg_rwnr SET 生效日期 = ?, 终止日期 = ?",
                          {store::Text{dateText(changes.生效日期)}, store::Text{dateText(changes.终止日期)}});
    for (const auto& [column, text] :
         {std::pair{"任务标题", &changes.任务标题}, {"任务内容", &changes.任务内容}}) {
        if (!*text) continue;
        const auto set = module::statement(std::string(", ") + column + " = ?", {store::Text{**text}});
        if (!sql || !set) return std::nullopt;
        *sql += *set;
    }
    const auto where = module::statement(" WHERE id = ?", {static_cast<long long>(taskId)});
    if (!sql || !where) return std::nullopt;
    return *sql + *where;
}

// Statements of at most about this many bytes, the size of a task's own insert and far below the
// packet limit of any server (1 MiB by default on the oldest): a publication to a thousand
// recipients goes in one statement, not in one each.
constexpr std::size_t assignmentStatementBytes = 64 * 1024;

// The inserts of one unread assignment per employee, many rows to a statement; nothing when a value
// cannot be held on the connection.
std::optional<std::vector<std::string>> assignmentInserts(const std::vector<std::string>& employees,
                                                          const std::string& taskId) {
    constexpr const char* insert = "INSERT INTO zg_rwsp (职工编号, 任务编号, 是否查看, 任务状态) VALUES ";
    // The values every row shares are quoted once.
    const auto shared = module::statement(
        ", ?, ?, ?)", {store::Text{taskId}, store::Text{store::flag::no}, store::Text{store::state::unread}});
    if (!shared) return std::nullopt;
    std::vector<std::string> statements;
    for (const auto& employee : employees) {
        auto row = module::statement("(?", {store::Text{employee}});
        if (!row) return std::nullopt;
        *row += *shared;
        if (statements.empty() || statements.back().size() + row->size() > assignmentStatementBytes)
            statements.push_back(std::string(insert) + *row);
        else
            statements.back() += ", " + *row;
    }
    return statements;
}

} // namespace

int publishTask(const TaskEntries& entries, const RecipientSelection& selection) {
    module::breadcrumb("007_1004_011");
    const auto& s = module::state();
    struct Published {
        long long taskId = 0;
        std::string recipientText;
    } published;
    forms::WaitCursor wait;
    const auto body = [&](suite::Attempt& attempt, Published& out) {
        const std::string now = suite::services().取服务器时间(s.数据库句柄);
        module::breadcrumb("007_1004_011");
        const auto taskInsert = module::statement(
            "INSERT INTO zg_rwnr (发送人编号, 接收部门编号, 接收人编号, 创建时间, 发布时间, 生效日期, "
            "终止日期, "
            "任务标题, 任务内容) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {store::Text{s.当前职工编号}, store::Text{selection.接收部门列表},
             store::Text{selection.接收职工列表}, store::Text{now}, store::Text{now},
             store::Text{dateText(entries.生效日期)}, store::Text{dateText(entries.终止日期)},
             store::Text{entries.任务标题}, store::Text{entries.任务内容}});
        if (!taskInsert) return suite::Step::failed;
        if (!module::execute(*taskInsert)) return attempt.failed("00002", store::zg_rwnr::table, *taskInsert);
        out.taskId = insertedId();
        module::logStatement("00001", store::zg_rwnr::table, *taskInsert);
        if (out.taskId <= 0) return suite::Step::failed;
        const std::string taskIdText = std::to_string(out.taskId);
        module::breadcrumb("007_1004_011");

        const auto codes = departmentCodes(selection.所选部门标识);
        if (!codes) return suite::Step::failed;
        const auto employees = recipients(*codes, selection.所选职工标识);
        if (!employees) return suite::Step::failed;
        module::breadcrumb("007_1004_011");

        const auto inserts = assignmentInserts(*employees, taskIdText);
        if (!inserts) return suite::Step::failed;
        for (const auto& insert : *inserts)
            if (!module::execute(insert)) return attempt.failed("00002", store::zg_rwsp::table, insert);
        for (const auto& employee : *employees)
            out.recipientText += employee + ",";
        // One report for all the assignments: the last insert, or the row of nobody when there was none.
        const auto reported = inserts->empty() ? assignmentInserts({std::string()}, taskIdText) : inserts;
        if (reported) module::logStatement("00001", store::zg_rwsp::table, reported->back());
        module::breadcrumb("007_1004_011");
        return suite::Step::done;
    };
    if (suite::Transaction({s.数据库句柄, s.当前职工编号, store::zg_rwnr::table})
            .run<Published>(published, body) != suite::Outcome::stored)
        return 0;
    // Announced only once committed, so that nobody is told of a task that was rolled back.
    suite::services().通知(s.数据库句柄, s.当前职工编号, published.recipientText,
                           "您有新的任务通知，请查阅任务通知。",
                           "任务标题：" + store::escapeSqlText(entries.任务标题), "007", s.当前菜单编号,
                           static_cast<int>(published.taskId));
    return 1;
}

UpdateResult updateTask(HostInt taskId, const TaskChanges& changes) {
    module::breadcrumb("007_1004_012");
    const auto& s = module::state();
    const auto body = [&](suite::Attempt& attempt) {
        // The row is locked first: a task deleted meanwhile is told apart from one left unchanged.
        const auto lock = module::statement("SELECT id FROM zg_rwnr WHERE id = ? FOR UPDATE",
                                            {static_cast<long long>(taskId)});
        if (!lock) return suite::Step::failed;
        auto row = module::queryRows(*lock);
        if (!row) return suite::Step::failed;
        if (!row.first()) return suite::Step::conflict;
        row.reset();
        const auto update = changeStatement(taskId, changes);
        if (!update) return suite::Step::failed;
        if (!module::execute(*update)) return attempt.failed("00004", store::zg_rwnr::table, *update);
        module::logStatement("00003", store::zg_rwnr::table, *update);
        return suite::Step::done;
    };
    switch (suite::Transaction({s.数据库句柄, s.当前职工编号, store::zg_rwnr::table}).run(body)) {
    case suite::Outcome::stored:
        return UpdateResult::updated;
    case suite::Outcome::conflict:
        return UpdateResult::gone;
    default:
        return UpdateResult::failed;
    }
}

} // namespace issuing
