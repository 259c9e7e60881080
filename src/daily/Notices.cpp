/*
 * Turns the due ladder steps of open assignments into one notification per person and day.
 * gatherNotices loads the ladders and chiefs, limits the tasks by their end dates, reads the
 * assignments in one query and makes a notice of each due step that is not journaled yet.
 * sendDigests groups the notices by person and stores them in batches through sendBatch, and tells
 * the people of a batch once it is stored. The step key ties the runs together: sendBatch journals
 * it, and openAssignments reads it back in the next run.
 */
#include "daily/Notices.h"

#include "base/HostSql.h"
#include "base/NameLookup.h"
#include "base/Overdue.h"
#include "base/State.h"
#include "daily/Ladder.h"
#include "store/Journal.h"
#include "store/Store.h"
#include "suite/Suite.h"
#include "suite/Transaction.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <set>
#include <unordered_map>

namespace daily {

namespace {

namespace cause = store::journal::cause;

// Configuration "任务提醒天数" of group "007": a whole number of working days from 0; 1 when unset
// or not one.
int reminderDays() {
    std::string setting = suite::services().取配置(module::state().数据库句柄, "任务提醒天数", "007");
    // For a blank setting the first search gives npos and everything is erased; the second then
    // gives npos too, which wraps to 0 with the + 1, so both calls stay in range.
    setting.erase(0, setting.find_first_not_of(' '));
    setting.erase(setting.find_last_not_of(' ') + 1);
    int days = 0;
    const auto [end, error] = std::from_chars(setting.data(), setting.data() + setting.size(), days);
    // The end pointer must reach the end of the text, so "3x" counts as no number and gives 1,
    // while "0" is accepted and means the end date itself.
    return error == std::errc() && end == setting.data() + setting.size() && days >= 0 ? days : 1;
}

// The ladders by issuer; the company's under "".
std::optional<std::unordered_map<std::string, std::vector<LadderStep>>> loadLadders() {
    auto rows =
        module::queryRows("SELECT issuer, step_no, offset_days, whom, repeat_every FROM zg_rw_ladder_steps "
                          "ORDER BY issuer, step_no");
    if (!rows) return std::nullopt;
    std::unordered_map<std::string, std::vector<LadderStep>> ladders;
    for (bool more = rows.first(); more; more = rows.next()) {
        const auto whom = whomNamed(rows.field(3u).value_or(""));
        if (!whom) continue; // a step of a kind this version does not know
        // The query's order by step number is the order within each ladder. An issuer whose steps
        // were all passed over gets no entry here and so falls back to the company's ladder.
        ladders[rows.field(0u).value_or("")].push_back(
            {int(store::integerField(rows.field(1u)).value_or(0)),
             int(store::integerField(rows.field(2u)).value_or(0)), *whom,
             int(store::integerField(rows.field(4u)).value_or(0))});
    }
    // From here on there is an entry under "", which gatherNotices relies on when it calls at("").
    if (!ladders.contains("")) ladders[""] = defaultLadder(reminderDays());
    return ladders;
}

// Heads and supervisors of the departments; a department without one has its nearest ancestor's.
class Chiefs {
  public:
    bool load() {
        auto heads = module::queryRows("SELECT department, head, supervisor FROM zg_rw_department_heads");
        auto tree = module::queryRows("SELECT 类别编号, 上级编号 FROM personmanage_sort WHERE 分类项 = 'bm'");
        if (!heads || !tree) return false;
        for (bool more = heads.first(); more; more = heads.next())
            chiefs_[heads.field(0u).value_or("")] = {heads.field(1u).value_or(""),
                                                     heads.field(2u).value_or("")};
        // The first parent read for a code is kept, as emplace does not overwrite.
        for (bool more = tree.first(); more; more = tree.next())
            parents_.emplace(tree.field(0u).value_or(""), tree.field(1u).value_or(""));
        return true;
    }
    // The head of the department, passing over `except` (a late head is not told of himself).
    std::string headOf(const std::string& department, const std::string& except) const {
        // An empty result from the pick sends the walk on to the parent, so a late head is
        // reported to the next head above him, or to nobody when there is none.
        return find(department, [&](const Pair& p) { return p.head != except ? p.head : std::string(); });
    }
    std::string supervisorOf(const std::string& department) const {
        return find(department, [](const Pair& p) { return p.supervisor; });
    }

  private:
    struct Pair {
        std::string head, supervisor;
    };
    // Each step up asks `pick` about the department's own entry first. If 0102 has a supervisor
    // but no head and its parent 01 has head 7, headOf gives 7 while supervisorOf still gives the
    // one of 0102. An unknown department, or one whose parent is empty, ends the walk with an
    // empty result.
    template <class Pick> std::string find(std::string department, Pick pick) const {
        std::set<std::string> seen; // a loop in the hierarchy ends the walk
        while (!department.empty() && seen.insert(department).second) {
            if (const auto found = chiefs_.find(department); found != chiefs_.end())
                if (std::string who = pick(found->second); !who.empty()) return who;
            const auto parent = parents_.find(department);
            if (parent == parents_.end()) break;
            department = parent->second;
        }
        return {};
    }
    std::unordered_map<std::string, Pair> chiefs_;
    std::unordered_map<std::string, std::string> parents_;
};

// One open assignment with what its notices need. `department` is the recipient's and leads to the
// head; `issuerDepartment` is the issuer's and leads to the supervisor. Both are empty when the
// employee has no personnel record, because the query joins that table with LEFT JOIN.
struct Open {
    long long assignment = 0, task = 0;
    std::string employee, state, issuer, title, endText, department, issuerDepartment;
    std::set<std::string> done; // ladder steps journaled already
    store::Day end{};
};

// Which tasks can have a step due: those ending from `from` (none when a step of the company's
// ladder repeats) up to the horizon, and every task of the issuers whose own ladder repeats.
struct Window {
    std::optional<store::Day> from;
    store::Day to{};
    std::vector<std::string> repeatingIssuers;
};

// The open assignments of the window's tasks, with the ladder steps they had, in one query.
std::optional<std::vector<Open>> openAssignments(const Window& w) {
    // The end date is stored as text without padding, so it is parsed before comparing: as text,
    // 2024-10-1 would sort before 2024-9-30.
    std::string condition = "STR_TO_DATE(n.终止日期, '%Y-%c-%e') <= ?";
    std::optional<std::string> lower;
    if (w.from) {
        // The bracket opened here is closed after the optional issuer part. Without it the OR
        // would escape the upper bound and the final state filter, which must hold for the
        // repeating issuers' tasks too.
        lower = module::statement(" AND (STR_TO_DATE(n.终止日期, '%Y-%c-%e') >= ?",
                                  {store::Text{store::dayText(*w.from)}});
        if (lower && !w.repeatingIssuers.empty()) {
            const auto issuers =
                module::statement(" OR n.发送人编号 IN (?)", {store::TextList{w.repeatingIssuers}});
            lower = issuers ? std::optional(*lower + *issuers) : std::nullopt;
        }
        if (!lower) return std::nullopt;
        *lower += ")";
    }
    // The values fill the placeholders in the order of the text: the two causes in the subquery,
    // then the horizon in `condition`. The lower bound has its values in it already. The subquery
    // collects the journaled steps into one field, so each assignment stays one row.
    const auto sql = module::statement(
        "SELECT s.编号, s.职工编号, s.任务状态, n.id, n.发送人编号, n.任务标题, n.终止日期, p.所属部门, "
        "ip.所属部门, (SELECT GROUP_CONCAT(j.step SEPARATOR ',') FROM zg_rwsp_journal j WHERE "
        "j.assignment_id = s.编号 AND j.cause IN (?, ?) AND j.step LIKE 'step %') "
        "FROM zg_rwnr n JOIN zg_rwsp s ON s.任务编号 = CAST(n.id AS CHAR) "
        "LEFT JOIN personnel_file p ON p.员工编号 = s.职工编号 "
        "LEFT JOIN personnel_file ip ON ip.员工编号 = n.发送人编号 "
        "WHERE n.终止日期 <> '' AND " +
            condition + lower.value_or("") + " AND s.任务状态 NOT IN (" + module::finalStatesList() +
            ") ORDER BY n.id, s.编号",
        {store::Text{cause::reminded}, store::Text{cause::escalated}, store::Text{store::dayText(w.to)}});
    if (!sql) return std::nullopt;
    auto rows = module::queryRows(*sql);
    if (!rows) return std::nullopt;
    std::vector<Open> out;
    for (bool more = rows.first(); more; more = rows.next()) {
        auto text = [&](unsigned i) { return rows.field(i).value_or(""); };
        const auto end = store::parseDay(text(6));
        if (!end) continue; // an end date that is no date, written by another program
        auto number = [&](unsigned i) { return store::integerOf(text(i)).value_or(0); };
        Open o{number(0), number(3), text(1), text(2), text(4), text(5), text(6), text(7), text(8), {}, *end};
        // A field of "step 2,step 4#1" gives two entries in `done`, in the same form as the "step
        // " plus key that gatherNotices looks up.
        for (const auto& step : store::splitIdList("," + text(9) + ","))
            o.done.insert(step);
        out.push_back(std::move(o));
    }
    return out;
}

std::string quoted(const std::string& title) {
    return "「" + title + "」";
}

} // namespace

// A single window is computed for all ladders and is deliberately wide; the exact decision falls
// in dueSteps for each assignment. The result is nothing when any of the tables fails to load, so
// that a failed read is not taken for a day without notices.
std::optional<Gathered> gatherNotices(const store::WorkingCalendar& calendar, store::Day today) {
    const auto ladders = loadLadders();
    Chiefs chiefs;
    if (!ladders || !chiefs.load()) return std::nullopt;
    const store::Day notBefore = calendar.addWorkingDays(today, -lateWorkingDays);
    // Starts from the company's ladder, since it serves every issuer without one of his own. If
    // that ladder repeats, `from` is empty and stays so, and old tasks are not cut off at all.
    Window window{earliestEnd(ladders->at(""), calendar, notBefore), today, {}};
    int before = 0;
    for (const auto& [issuer, ladder] : *ladders) {
        // The furthest any ladder reaches ahead of an end date: offsets -3 and 1 give 3, so tasks
        // ending up to 3 working days after today are read. A task ending later has no step due
        // yet.
        for (const auto& step : ladder)
            before = std::max(before, -step.offsetDays);
        const auto from = earliestEnd(ladder, calendar, notBefore);
        // A repeating ladder has no earliest end date. Its issuer is listed by number instead, so
        // that his old tasks are read without widening the window for the others.
        if (!from)
            window.repeatingIssuers.push_back(issuer);
        else if (window.from && !issuer.empty())
            window.from = std::min(*window.from, *from);
    }
    window.to = calendar.addWorkingDays(today, before);
    const auto open = openAssignments(window);
    if (!open) return std::nullopt;
    std::vector<std::string> people;
    for (const auto& o : *open) {
        people.push_back(o.employee);
        people.push_back(o.issuer);
    }
    // Looked up once for all recipients and issuers, not per notice. Someone without a name is
    // shown by his number.
    const auto names = module::职工姓名(people);
    const auto nameOf = [&](const std::string& employee) {
        const auto found = names.find(employee);
        return found == names.end() || found->second.empty() ? employee : found->second;
    };

    Gathered g;
    for (const Open& o : *open) {
        const auto found = ladders->find(o.issuer);
        // An issuer's own ladder replaces the company's completely; the two are not merged.
        const auto& ladder = found != ladders->end() ? found->second : ladders->at("");
        for (const DueStep& due : dueSteps(ladder, calendar, o.end, today, notBefore)) {
            // Each repetition has its own key, so "step 4" in the journal does not hold back "step
            // 4#1", but a second run with the same key sends nothing.
            if (o.done.contains("step " + due.key)) continue;
            // Filled in as an escalation about the recipient; the cases below set whom it tells
            // and the wording, and the recipient's own case also changes the cause and clears the
            // name.
            Notice n{{},
                     o.assignment,
                     o.task,
                     o.employee,
                     o.state,
                     cause::escalated,
                     "step " + due.key,
                     whomName(due.step->whom),
                     {},
                     nameOf(o.employee)};
            const std::string late = quoted(o.title) + "已逾期（终止日期 " + o.endText + "）";
            switch (due.step->whom) {
            case Whom::recipient:
                n.person = o.employee;
                n.cause = cause::reminded;
                n.name.clear();
                // A task that ends today is still worded as coming due, as only an end before
                // today counts as past.
                n.taskLine =
                    "任务" + quoted(o.title) +
                    (o.end < today ? "已于 " + o.endText + " 到期，尚未完成" : "将于 " + o.endText + " 到期");
                break;
            case Whom::head:
                n.person = chiefs.headOf(o.department, o.employee);
                n.taskLine = "任务" + late;
                break;
            case Whom::supervisor:
                n.person = chiefs.supervisorOf(o.issuerDepartment);
                n.taskLine = nameOf(o.issuer) + "下发的任务" + late;
                break;
            case Whom::issuer:
                n.person = o.issuer;
                n.taskLine = "您下发的任务" + late;
                break;
            }
            // A step without a person is counted but never journaled, so later runs try it again
            // while it is still due, for instance after a head has been entered.
            if (n.person.empty())
                ++g.skipped[std::string("steps without a ") + n.whom];
            else
                g.notices.push_back(std::move(n));
        }
    }
    return g;
}

namespace {

constexpr const char* digestTables = "zg_rw_digests,zg_rwsp_journal";
// People per transaction: a few statements per batch instead of a few per person.
constexpr std::size_t batchPeople = 200;
// Journal rows per statement, far below any server's packet limit.
constexpr std::size_t journalRowsPerStatement = 200;

using ByPerson = std::map<std::string, std::vector<const Notice*>>;

// The digest's text: a line per task, the recipients of a task listed after it.
std::string digestText(const std::vector<const Notice*>& notices) {
    // A vector searched from the start, not a map, so that the tasks keep the order in which they
    // were gathered.
    std::vector<std::pair<std::string, std::string>> lines; // task line, names
    for (const Notice* n : notices) {
        auto line =
            std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.first == n->taskLine; });
        if (line == lines.end())
            lines.emplace_back(n->taskLine, n->name);
        else if (!n->name.empty())
            line->second += "、" + n->name;
    }
    std::string text;
    // Two notices with line T1 and names A and B, then one with line T2 and no name, give
    // "T1：A、B；T2".
    for (const auto& [task, names] : lines)
        text += (text.empty() ? "" : "；") + task + (names.empty() ? "" : "：" + names);
    return text;
}

// The ids of the query's first column.
std::optional<std::set<std::string>> column(suite::Attempt& a, const std::optional<std::string>& sql) {
    // Reads through the attempt and not through module::queryRows, because the locks taken by
    // these queries must belong to the batch's transaction.
    if (!sql) return std::nullopt;
    auto rows = a.query(*sql);
    if (!rows) return std::nullopt;
    std::set<std::string> out;
    for (bool more = rows.first(); more; more = rows.next())
        out.insert(rows.field(0u).value_or(""));
    return out;
}

struct BatchResult {
    // The pointers lead into the notices of the Gathered passed to sendDigests, which has to
    // outlive the batch.
    std::vector<std::pair<std::string, std::vector<const Notice*>>> delivered;
    int alreadyToday = 0;
};

// One transaction for the batch's people. The assignments are read again with a shared lock, so
// that a change to a final state waits for the digest and no digest tells of an assignment that
// became final; the people's day records are locked, so that a job running at the same time
// waits, then finds them and passes those people over.
suite::Step sendBatch(suite::Attempt& a, ByPerson::const_iterator first, ByPerson::const_iterator last,
                      BatchResult& out) {
    std::vector<std::string> people, assignments;
    for (auto p = first; p != last; ++p) {
        people.push_back(p->first);
        for (const Notice* n : p->second)
            assignments.push_back(std::to_string(n->assignment));
    }
    // gatherNotices read the states outside this transaction, so they may have changed since; only
    // what is still open under the lock is told.
    const auto open =
        column(a, a.statement("SELECT 编号 FROM zg_rwsp WHERE 编号 IN (?) AND 任务状态 NOT IN (" +
                                  module::finalStatesList() + ") LOCK IN SHARE MODE",
                              {store::TextList{assignments}}));
    const auto told = column(a, a.statement("SELECT employee FROM zg_rw_digests WHERE day = CURDATE() AND "
                                            "employee IN (?) FOR UPDATE",
                                            {store::TextList{people}}));
    if (!open || !told) return suite::Step::failed;
    std::string claims;
    std::vector<store::journal::Entry> rows;
    // Appending to a deque leaves its existing elements in place. A vector would move the texts as
    // it grows, and the rows would point at freed memory.
    std::deque<std::string> messages; // the rows' texts, kept where the rows point
    for (auto p = first; p != last; ++p) {
        // A person already told today gets no journal rows either, so new steps of his stay open
        // for a later day while they are due.
        if (told->contains(p->first)) {
            ++out.alreadyToday;
            continue;
        }
        std::vector<const Notice*> still;
        for (const Notice* n : p->second)
            if (open->contains(std::to_string(n->assignment))) still.push_back(n);
        // No day record is written for someone with nothing left to hear; one would keep a later
        // run of the same day from telling him something.
        if (still.empty()) continue;
        const auto claim = a.statement("(?, CURDATE(), ?)", {store::Text{p->first}, (long long)still.size()});
        if (!claim) return suite::Step::failed;
        claims += (claims.empty() ? "" : ", ") + *claim;
        for (const Notice* n : still) {
            // The journal text is this notice's alone, with its one name, while the digest joins
            // the names of all notices with the same task line.
            messages.push_back(n->taskLine + (n->name.empty() ? "" : "：" + n->name));
            rows.push_back({n->assignment, n->task, n->employee, n->state, n->state, "", n->cause,
                            std::nullopt, p->first, "digest", n->step, messages.back()});
        }
        out.delivered.emplace_back(p->first, std::move(still));
    }
    // Nothing has been written by this point, and the INSERT below would have no rows.
    if (out.delivered.empty()) return suite::Step::conflict; // nothing left to tell
    const std::string claim = "INSERT INTO zg_rw_digests (employee, day, items) VALUES " + claims;
    if (!a.execute(claim)) return a.failed("00002", "zg_rw_digests", claim);
    // 450 rows go out as 200, 200 and 50. The day records above need no such split, as a batch has
    // at most batchPeople of them.
    for (std::size_t from = 0; from < rows.size(); from += journalRowsPerStatement) {
        const std::vector<store::journal::Entry> part(
            rows.begin() + from, rows.begin() + std::min(rows.size(), from + journalRowsPerStatement));
        const auto journal = store::journal::insertRows(a.connection(), part);
        if (!journal) return suite::Step::failed;
        if (!a.execute(*journal)) return suite::Step::failed;
    }
    return suite::Step::done;
}

} // namespace

// A batch is either stored with its day records and journal rows or leaves nothing behind, so
// stopping after a failure does not undo the batches before it. A later run passes over the people
// already told and goes on with the others.
Sent sendDigests(const Gathered& g) {
    module::breadcrumb("007_2001_010");
    const auto& s = module::state();
    ByPerson byPerson;
    for (const Notice& n : g.notices)
        byPerson[n.person].push_back(&n);
    Sent sent;
    // `last` is one past the batch's last person and becomes the next `first`: 450 people make
    // batches of 200, 200 and 50.
    for (auto first = byPerson.cbegin(); first != byPerson.cend();) {
        auto last = first;
        for (std::size_t n = 0; n < batchPeople && last != byPerson.cend(); ++n)
            ++last;
        BatchResult batch;
        const auto outcome = suite::Transaction({s.数据库句柄, s.当前职工编号, digestTables})
                                 .run<BatchResult>(batch, [&](suite::Attempt& a, BatchResult& out) {
                                     return sendBatch(a, first, last, out);
                                 });
        if (outcome == suite::Outcome::failed || outcome == suite::Outcome::unknown) {
            // The person named is the first of the batch and the number counts those after him: a
            // full batch reads as the first and the next 199.
            sent.failure = "the notices to " + first->first + " and the next " +
                           std::to_string(std::distance(first, last) - 1) + " people were not stored" +
                           (outcome == suite::Outcome::unknown ? " (or their outcome is unknown)" : "");
            return sent;
        }
        sent.alreadyToday += batch.alreadyToday;
        // Told only once committed, as a publication is: nobody hears of a digest that was rolled back.
        if (outcome == suite::Outcome::stored)
            for (const auto& [person, notices] : batch.delivered) {
                // `notices` has at least one element, since sendBatch delivers nobody with an
                // empty list. The notification carries a single task id, that of the digest's
                // first notice.
                suite::services().通知(s.数据库句柄, s.当前职工编号, person + ",",
                                       "您有任务提醒，请查阅任务通知。",
                                       store::escapeSqlText(digestText(notices)), "007", s.当前菜单编号,
                                       int(notices.front()->task));
                ++sent.people;
                // People are counted per digest, but reminders and escalations per notice, so one
                // person can add to both.
                for (const Notice* n : notices)
                    if (n->cause == std::string(cause::reminded))
                        ++sent.reminded;
                    else
                        ++sent.escalated, ++sent.escalatedTo[n->whom];
            }
        first = last;
    }
    return sent;
}

} // namespace daily
