#include "operations/Publication.h"

#include "operations/Operation.h"
#include "store/ConnectionState.h"
#include "store/Journal.h"
#include "store/Store.h"
#include "suite/Suite.h"

#include <algorithm>
#include <unordered_map>

namespace operations {

namespace {

// The 类别编号 of every chosen department, in order; nothing when one of them has none.
std::optional<std::vector<std::string>> departmentCodes(suite::Attempt& attempt,
                                                        const std::vector<std::string>& ids) {
    std::vector<std::string> codes;
    if (ids.empty()) return codes;
    const auto sql = attempt.statement("SELECT id, 类别编号 FROM personmanage_sort WHERE id IN (?)",
                                       {store::TextList{ids}});
    if (!sql) return std::nullopt;
    auto rows = attempt.query(*sql);
    std::unordered_map<std::string, std::string> byId;
    for (bool more = rows.first(); more; more = rows.next())
        byId.emplace(rows.field(0u).value_or(""), rows.field(1u).value_or(""));
    for (const auto& department : ids) {
        const auto found = byId.find(department);
        if (found == byId.end() || found->second.empty()) return std::nullopt;
        codes.push_back(found->second);
    }
    return codes;
}

// The members of the departments and the chosen employees, each employee once, in the order the
// database gives them; nothing when the query fails or a row has no employee number.
std::optional<std::vector<std::string>>
recipients(suite::Attempt& attempt, const std::vector<std::string>& departmentCodes, const NewTask& task) {
    std::vector<std::string> ids;
    for (const auto& id : task.所选职工标识)
        if (!id.empty()) ids.push_back(id);
    std::string condition;
    for (const auto& [column, values] :
         {std::pair{"所属部门", &departmentCodes}, {"id", &ids}, {"员工编号", &task.职工员工编号}}) {
        if (values->empty()) continue;
        const auto part = attempt.statement(std::string(column) + " IN (?)", {store::TextList{*values}});
        if (!part) return std::nullopt;
        condition += (condition.empty() ? "" : " OR ") + *part;
    }
    std::vector<std::string> numbers;
    if (condition.empty()) return numbers;
    auto rows = attempt.query("SELECT DISTINCT 员工编号 FROM personnel_file WHERE " + condition);
    if (!rows) return std::nullopt;
    for (bool more = rows.first(); more; more = rows.next()) {
        auto number = rows.field(0u);
        if (!number || number->empty()) return std::nullopt;
        numbers.push_back(std::move(*number));
    }
    return numbers;
}

// The update of a modify: the dates always, a text only when the user changed it.
std::optional<std::string> changeStatement(suite::Attempt& attempt, long long taskId,
                                           const TaskChanges& changes) {
    auto sql = attempt.statement("UPDATE zg_rwnr SET 生效日期 = ?, 终止日期 = ?",
                                 {store::Text{changes.生效日期}, store::Text{changes.终止日期}});
    for (const auto& [column, text] :
         {std::pair{"任务标题", &changes.任务标题}, {"任务内容", &changes.任务内容}}) {
        if (!*text) continue;
        const auto set = attempt.statement(std::string(", ") + column + " = ?", {store::Text{**text}});
        if (!sql || !set) return std::nullopt;
        *sql += *set;
    }
    const auto where = attempt.statement(" WHERE id = ?", {taskId});
    if (!sql || !where) return std::nullopt;
    return *sql + *where;
}

// Statements of at most about 64 KiB, the size of a task's own insert, and below the server's packet
// limit however small it is set: a publication to a thousand recipients goes in one statement, not
// in one each.
std::size_t assignmentStatementBytes(store::Connection c) {
    const std::size_t limit = store::statementLimit(c);
    return std::min<std::size_t>(
        64 * 1024, limit > 2 * store::statementReserve ? limit - store::statementReserve : limit / 2);
}

// The inserts of one unread assignment per employee, many rows to a statement; nothing when a value
// cannot be held on the connection.
std::optional<std::vector<std::string>> assignmentInserts(suite::Attempt& attempt,
                                                          const std::vector<std::string>& employees,
                                                          const std::string& taskId) {
    constexpr const char* insert = "INSERT INTO zg_rwsp (职工编号, 任务编号, 是否查看, 任务状态) VALUES ";
    // The values every row shares are quoted once.
    const auto shared = attempt.statement(
        ", ?, ?, ?)", {store::Text{taskId}, store::Text{store::flag::no}, store::Text{store::state::unread}});
    if (!shared) return std::nullopt;
    std::vector<std::string> statements;
    const std::size_t bytes = assignmentStatementBytes(attempt.connection());
    for (const auto& employee : employees) {
        auto row = attempt.statement("(?", {store::Text{employee}});
        if (!row) return std::nullopt;
        *row += *shared;
        if (statements.empty() || statements.back().size() + row->size() > bytes)
            statements.push_back(std::string(insert) + *row);
        else
            statements.back() += ", " + *row;
    }
    return statements;
}

struct Stored {
    long long taskId = 0;
    std::string recipientText; // each recipient's number followed by ","
};

} // namespace

Published publishTask(const suite::Actor& actor, const NewTask& task, const AlsoInTransaction& also) {
    constexpr const char* code = "007_1004_011";
    breadcrumb(actor, code);
    const auto body = [&](suite::Attempt& attempt, Stored& out) {
        const std::string now = suite::services().取服务器时间(actor.conn);
        breadcrumb(actor, code);
        const auto taskInsert = attempt.statement(
            "INSERT INTO zg_rwnr (发送人编号, 接收部门编号, 接收人编号, 创建时间, 发布时间, 生效日期, "
            "终止日期, "
            "任务标题, 任务内容) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {store::Text{actor.employee}, store::Text{task.接收部门列表}, store::Text{task.接收职工列表},
             store::Text{now}, store::Text{now}, store::Text{task.生效日期}, store::Text{task.终止日期},
             store::Text{task.任务标题}, store::Text{task.任务内容}});
        if (!taskInsert) return suite::Step::failed;
        if (!attempt.execute(*taskInsert)) return attempt.failed("00002", store::zg_rwnr::table, *taskInsert);
        // The id of the insert just made on this connection: two identical publications can never
        // resolve to the same task.
        out.taskId = insertedId(attempt);
        attempt.log("00001", store::zg_rwnr::table, *taskInsert);
        if (out.taskId <= 0) return suite::Step::failed;
        const std::string taskIdText = std::to_string(out.taskId);
        breadcrumb(actor, code);

        auto codes = departmentCodes(attempt, task.所选部门标识);
        if (!codes) return suite::Step::failed;
        codes->insert(codes->end(), task.部门类别编号.begin(), task.部门类别编号.end());
        const auto employees = recipients(attempt, *codes, task);
        if (!employees) return suite::Step::failed;
        breadcrumb(actor, code);

        const auto inserts = assignmentInserts(attempt, *employees, taskIdText);
        if (!inserts) return suite::Step::failed;
        for (const auto& insert : *inserts)
            if (!attempt.execute(insert)) return attempt.failed("00002", store::zg_rwsp::table, insert);
        const auto journal =
            store::journal::insertPublished(attempt.connection(), out.taskId, actor.employee);
        if (!journal || !attempt.execute(*journal)) return suite::Step::failed;
        for (const auto& employee : *employees)
            out.recipientText += employee + ",";
        // One report for all the assignments: the last insert, or the row of nobody when there was none.
        const auto reported =
            inserts->empty() ? assignmentInserts(attempt, {std::string()}, taskIdText) : inserts;
        if (reported) attempt.log("00001", store::zg_rwsp::table, reported->back());
        breadcrumb(actor, code);
        return also ? also(attempt, out.taskId) : suite::Step::done;
    };
    Stored stored;
    const auto outcome = suite::Transaction(siteOf(actor, store::zg_rwnr::table)).run<Stored>(stored, body);
    if (outcome != suite::Outcome::stored) return {outcome, 0};
    // Announced only once committed, so that nobody is told of a task that was rolled back.
    suite::services().通知(actor.conn, actor.employee, stored.recipientText,
                           "您有新的任务通知，请查阅任务通知。",
                           "任务标题：" + store::escapeSqlText(task.任务标题), "007", actor.menu,
                           static_cast<int>(stored.taskId));
    return {outcome, stored.taskId};
}

suite::Outcome updateTask(const suite::Actor& actor, long long taskId, const TaskChanges& changes) {
    breadcrumb(actor, "007_1004_012");
    const auto body = [&](suite::Attempt& attempt) {
        // The row is locked first: a task deleted meanwhile is told apart from one left unchanged.
        const auto lock = attempt.statement("SELECT id FROM zg_rwnr WHERE id = ? FOR UPDATE", {taskId});
        if (!lock) return suite::Step::failed;
        auto row = attempt.query(*lock);
        if (!row) return suite::Step::failed;
        if (!row.first()) return suite::Step::conflict;
        row.reset();
        const auto update = changeStatement(attempt, taskId, changes);
        if (!update) return suite::Step::failed;
        if (!attempt.execute(*update)) return attempt.failed("00004", store::zg_rwnr::table, *update);
        attempt.log("00003", store::zg_rwnr::table, *update);
        return suite::Step::done;
    };
    return suite::Transaction(siteOf(actor, store::zg_rwnr::table)).run(body);
}

} // namespace operations
