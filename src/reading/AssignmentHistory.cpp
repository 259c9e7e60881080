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
    std::string employee, state, issuer, published, title;
};

std::optional<Assignment> readAssignment(long long number) {
    const auto sql = module::statement(
        "SELECT s.职工编号, s.任务状态, n.发送人编号, n.发布时间, n.任务标题 FROM zg_rwsp s "
        "LEFT JOIN zg_rwnr n ON n.id = s.任务编号 WHERE s.编号 = ?",
        {number});
    if (!sql) return std::nullopt;
    auto rows = module::queryRows(*sql);
    if (!rows || !rows.first()) return std::nullopt;
    auto text = [&](unsigned i) { return rows.field(i).value_or(""); };
    return Assignment{text(0), text(1), text(2), text(3), text(4)};
}

// Times of the server ("2025-03-07 09:05:07") and of letters ("2025-3-7 9:5:7") in one form, which
// also sorts.
std::string normalTime(const std::string& text) {
    const auto t = store::parseDateTime(text);
    if (!t) return text;
    char out[24];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:%02d:%02d", t->year, t->month, t->day, t->hour,
                  t->minute, t->second);
    return out;
}

// What a change of the assignment did, by the state it wrote.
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

// What a journal row that keeps the state did, by its cause.
std::string eventOfCause(const std::string& cause) {
    namespace causes = store::journal::cause;
    if (cause == causes::urged) return "催办";
    if (cause == causes::reminded) return "到期提醒";
    if (cause == causes::escalated) return "逾期督办";
    return cause;
}

struct Entry {
    HistoryEvent event;
    std::string actorNumber;
};

// The letters sent about the assignment, with their 编号.
std::vector<std::pair<std::string, Entry>> sentLetters(long long number) {
    std::vector<std::pair<std::string, Entry>> letters;
    const auto sql = module::statement(
        "SELECT 编号, 发送人编号, 时间, 信件标题, 信件类型 FROM zg_rwxj WHERE 任务编号 = ? AND 发布状态 = ? "
        "ORDER BY 编号",
        {store::Text{std::to_string(number)}, store::Text{store::letter::sent}});
    if (!sql) return letters;
    auto rows = module::queryRows(*sql);
    for (bool more = rows && rows.first(); more; more = rows.next()) {
        auto text = [&](unsigned i) { return rows.field(i).value_or(""); };
        letters.push_back({text(0), {{normalTime(text(2)), text(4), text(3), ""}, text(1)}});
    }
    return letters;
}

// The assignment's journal: every change of its state (reading, acceptance, requests, decisions)
// with the time of its commit, and the steps that keep the state (urges, reminders), each letter that
// made a request right after it (they share the second); the other letters after them. Its creation
// is the task's publication, which the history shows from the task itself.
void addJournalAndLetters(long long number, std::vector<Entry>& out) {
    namespace journal = store::journal;
    auto letters = sentLetters(number);
    const auto sql = module::statement(
        std::string("SELECT actor, DATE_FORMAT(changed_at, '%Y-%m-%d %H:%i:%s'), cause, state_before, "
                    "state_after, message, step, letter_id FROM ") +
            journal::table + " WHERE assignment_id = ? AND cause <> ? ORDER BY changed_at, id",
        {number, store::Text{journal::cause::published}});
    auto rows = sql ? module::queryRows(*sql) : store::ResultSet();
    for (bool more = rows && rows.first(); more; more = rows.next()) {
        auto text = [&](unsigned i) { return rows.field(i).value_or(""); };
        const std::string before = text(3), after = text(4), message = text(5), letter = text(7);
        HistoryEvent e{text(1), "", "", ""};
        if (before != after) {
            e.event = eventOfState(after);
            e.detail = "状态改为" + after;
        } else {
            e.event = eventOfCause(text(2));
            e.detail = message.empty() ? text(6) : message;
        }
        out.push_back({std::move(e), text(0)});
        const auto request = std::find_if(letters.begin(), letters.end(), [&](const auto& l) {
            return !letter.empty() && l.first == letter;
        });
        if (request == letters.end()) continue;
        out.push_back(std::move(request->second));
        letters.erase(request);
    }
    for (auto& l : letters)
        out.push_back(std::move(l.second));
}

} // namespace

std::optional<AssignmentHistory> 读取分配历史(long long number) {
    const auto a = readAssignment(number);
    if (!a) return std::nullopt;
    std::vector<Entry> entries;
    entries.push_back({{normalTime(a->published), "发布任务", a->title, ""}, a->issuer});
    addJournalAndLetters(number, entries);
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
