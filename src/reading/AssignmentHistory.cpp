#include "reading/AssignmentHistory.h"

#include "base/HostSql.h"
#include "base/NameLookup.h"
#include "store/Journal.h"
#include "store/Store.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace reading {

namespace {

struct Assignment {
    std::string employee, taskId, state, issuer, published, title;
};

std::optional<Assignment> readAssignment(long long number) {
    const auto sql = module::statement(
        "SELECT s.职工编号, s.任务编号, s.任务状态, n.发送人编号, n.发布时间, n.任务标题 FROM zg_rwsp s "
        "LEFT JOIN zg_rwnr n ON n.id = s.任务编号 WHERE s.编号 = ?",
        {number});
    if (!sql) return std::nullopt;
    auto rows = module::queryRows(*sql);
    if (!rows || !rows.first()) return std::nullopt;
    auto text = [&](unsigned i) { return rows.field(i).value_or(""); };
    return Assignment{text(0), text(1), text(2), text(3), text(4), text(5)};
}

// Times of the log ("2025-03-07 09:05:07"), of the server and of letters ("2025-3-7 9:5:7") in one
// form, which also sorts.
std::string normalTime(const std::string& text) {
    const auto t = store::parseDateTime(text);
    if (!t) return text;
    char out[24];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:%02d:%02d", t->year, t->month, t->day, t->hour,
                  t->minute, t->second);
    return out;
}

// What a logged change of zg_rwsp did, by the state it wrote.
std::string eventOfState(const std::string& written) {
    using namespace store::state;
    struct Name {
        const char* state;
        const char* event;
    };
    static constexpr Name names[] = {{notAccepted, "阅读任务"}, {notCompleted, "接受任务"},
                                     {refusing, "申请拒绝"},    {awaitingReview, "申请完成"},
                                     {completed, "审核通过"},   {refused, "审核通过"},
                                     {terminated, "任务终止"}};
    for (const auto& n : names)
        if (written == n.state) return n.event;
    return "状态改变";
}

struct Entry {
    HistoryEvent event;
    std::string actorNumber;
};

// The log entries about the assignment: those naming its employee and task (opening, marking read,
// acceptance, requests by letter) and those naming its 编号 (the issuer's decisions).
void addLoggedEvents(const Assignment& a, long long number, std::vector<Entry>& out) {
    const auto byEmployee =
        module::statement("职工编号 = ? AND 任务编号 = ?", {store::Text{a.employee}, store::Text{a.taskId}});
    const std::string byNumber = " 编号 = " + std::to_string(number);
    if (!byEmployee) return;
    const auto sql = module::statement(
        "SELECT employee, operation, logged_statement, logged_at FROM suite_operation_log WHERE module = "
        "'007' "
        "AND logged_statement LIKE 'zg\\_rwsp|%' AND (logged_statement LIKE ? OR logged_statement LIKE ? OR "
        "logged_statement LIKE CONCAT('%', ?)) ORDER BY logged_at, id",
        {store::Contains{*byEmployee}, store::Contains{byNumber + " "}, store::Text{byNumber}});
    if (!sql) return;
    auto rows = module::queryRows(*sql);
    if (!rows) return;
    const std::string set = "SET 任务状态 = '";
    for (bool more = rows.first(); more; more = rows.next()) {
        const std::string operation = rows.field(1u).value_or(""), statement = rows.field(2u).value_or("");
        HistoryEvent e{normalTime(rows.field(3u).value_or("")), "", "", ""};
        if (operation == "00007") {
            e.event = "打开任务";
        } else if (const auto at = statement.find(set); at != std::string::npos) {
            const auto start = at + set.size();
            const std::string written = statement.substr(start, statement.find('\'', start) - start);
            e.event = operation == "00004" ? "操作失败" : eventOfState(written);
            e.detail = "状态改为" + written;
        } else {
            continue;
        }
        out.push_back({std::move(e), rows.field(0u).value_or("")});
    }
}

void addLetters(long long number, std::vector<Entry>& out) {
    const auto sql = module::statement(
        "SELECT 发送人编号, 时间, 信件标题, 信件类型 FROM zg_rwxj WHERE 任务编号 = ? AND 发布状态 = ?",
        {store::Text{std::to_string(number)}, store::Text{store::letter::sent}});
    if (!sql) return;
    auto rows = module::queryRows(*sql);
    if (!rows) return;
    for (bool more = rows.first(); more; more = rows.next())
        out.push_back({{normalTime(rows.field(1u).value_or("")), rows.field(3u).value_or(""),
                        rows.field(2u).value_or(""), ""},
                       rows.field(0u).value_or("")});
}

// The issuer's urges, from the journal: the recipient sees that and when his task was urged.
void addUrges(long long number, std::vector<Entry>& out) {
    const auto sql =
        module::statement(std::string("SELECT actor, DATE_FORMAT(changed_at, '%Y-%m-%d %H:%i:%s'), "
                                      "message FROM ") +
                              store::journal::table + " WHERE assignment_id = ? AND cause = ? ORDER BY id",
                          {number, store::Text{store::journal::cause::urged}});
    if (!sql) return;
    auto rows = module::queryRows(*sql);
    for (bool more = rows && rows.first(); more; more = rows.next())
        out.push_back({{rows.field(1u).value_or(""), "催办", rows.field(2u).value_or(""), ""},
                       rows.field(0u).value_or("")});
}

} // namespace

std::optional<AssignmentHistory> 读取分配历史(long long number) {
    const auto a = readAssignment(number);
    if (!a) return std::nullopt;
    std::vector<Entry> entries;
    entries.push_back({{normalTime(a->published), "发布任务", a->title, ""}, a->issuer});
    addLoggedEvents(*a, number, entries);
    addLetters(number, entries);
    addUrges(number, entries);
    // Publication first among equal times, the rest in the order they were recorded.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& x, const Entry& y) { return x.event.time < y.event.time; });

    std::vector<std::string> people = {a->employee};
    for (const auto& e : entries)
        people.push_back(e.actorNumber);
    const auto names = module::职工姓名(people);
    auto nameOf = [&](const std::string& employee) {
        const auto found = names.find(employee);
        return found == names.end() ? employee : found->second;
    };
    AssignmentHistory history{a->title, nameOf(a->employee), a->state, {}};
    for (auto& e : entries) {
        e.event.actor = nameOf(e.actorNumber);
        history.events.push_back(std::move(e.event));
    }
    return history;
}

std::optional<long long> assignmentOf(const std::string& employee, long long taskId) {
    const auto sql = module::statement("SELECT 编号 FROM zg_rwsp WHERE 职工编号 = ? AND 任务编号 = ?",
                                       {store::Text{employee}, store::Text{std::to_string(taskId)}});
    if (!sql) return std::nullopt;
    auto rows = module::queryRows(*sql);
    long long number = 0;
    const auto text = rows && rows.first() ? rows.field(0u) : std::nullopt;
    if (!text || std::from_chars(text->data(), text->data() + text->size(), number).ec != std::errc())
        return std::nullopt;
    return number;
}

} // namespace reading
