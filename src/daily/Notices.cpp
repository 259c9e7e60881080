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
#include <set>
#include <unordered_map>

namespace daily {

namespace {

namespace cause = store::journal::cause;

long long number(const std::string& text) {
    long long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Configuration "任务提醒天数" of group "007": a whole number of working days from 0; 1 when unset
// or not one.
int reminderDays() {
    std::string setting = suite::services().取配置(module::state().数据库句柄, "任务提醒天数", "007");
    setting.erase(0, setting.find_first_not_of(' '));
    setting.erase(setting.find_last_not_of(' ') + 1);
    int days = 0;
    const auto [end, error] = std::from_chars(setting.data(), setting.data() + setting.size(), days);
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
        ladders[rows.field(0u).value_or("")].push_back({int(number(rows.field(1u).value_or(""))),
                                                        int(number(rows.field(2u).value_or(""))), *whom,
                                                        int(number(rows.field(4u).value_or("")))});
    }
    if (!ladders.contains("")) ladders[""] = reminderOnlyLadder(reminderDays());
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
        for (bool more = tree.first(); more; more = tree.next())
            parents_.emplace(tree.field(0u).value_or(""), tree.field(1u).value_or(""));
        return true;
    }
    // The head of the department, passing over `except` (a late head is not told of himself).
    std::string headOf(const std::string& department, const std::string& except) const {
        return find(department, [&](const Pair& p) { return p.head != except ? p.head : std::string(); });
    }
    std::string supervisorOf(const std::string& department) const {
        return find(department, [](const Pair& p) { return p.supervisor; });
    }

  private:
    struct Pair {
        std::string head, supervisor;
    };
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

struct Open {
    long long assignment = 0, task = 0;
    std::string employee, state, issuer, title, endText, department, issuerDepartment;
    std::set<std::string> done; // ladder steps journaled already
    store::Day end{};
};

// The open assignments whose task ends by the horizon, with the ladder steps they had, in one query.
std::optional<std::vector<Open>> openAssignments(store::Day horizon) {
    const auto sql = module::statement(
        "SELECT s.编号, s.职工编号, s.任务状态, n.id, n.发送人编号, n.任务标题, n.终止日期, p.所属部门, "
        "ip.所属部门, (SELECT GROUP_CONCAT(j.step SEPARATOR ',') FROM zg_rwsp_journal j WHERE "
        "j.assignment_id = s.编号 AND j.cause IN (?, ?) AND j.step LIKE 'step %') "
        "FROM zg_rwnr n JOIN zg_rwsp s ON s.任务编号 = CAST(n.id AS CHAR) "
        "LEFT JOIN personnel_file p ON p.员工编号 = s.职工编号 "
        "LEFT JOIN personnel_file ip ON ip.员工编号 = n.发送人编号 "
        "WHERE n.终止日期 <> '' AND STR_TO_DATE(n.终止日期, '%Y-%c-%e') <= ? AND s.任务状态 NOT IN (" +
            module::finalStatesList() + ") ORDER BY n.发送人编号, n.id, s.编号",
        {store::Text{cause::reminded}, store::Text{cause::escalated}, store::Text{store::dayText(horizon)}});
    if (!sql) return std::nullopt;
    auto rows = module::queryRows(*sql);
    if (!rows) return std::nullopt;
    std::vector<Open> out;
    for (bool more = rows.first(); more; more = rows.next()) {
        auto text = [&](unsigned i) { return rows.field(i).value_or(""); };
        const auto end = store::parseDay(text(6));
        if (!end) continue; // an end date that is no date, written by another program
        Open o{number(text(0)), number(text(3)), text(1), text(2), text(4), text(5),
               text(6),         text(7),         text(8), {},      *end};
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

std::optional<Gathered> gatherNotices(const store::WorkingCalendar& calendar, store::Day today) {
    const auto ladders = loadLadders();
    Chiefs chiefs;
    if (!ladders || !chiefs.load()) return std::nullopt;
    int before = 0;
    for (const auto& [issuer, ladder] : *ladders)
        for (const auto& step : ladder)
            before = std::max(before, -step.offsetDays);
    const auto open = openAssignments(calendar.addWorkingDays(today, before));
    if (!open) return std::nullopt;
    std::vector<std::string> people;
    for (const auto& o : *open)
        people.push_back(o.employee);
    const auto names = module::职工姓名(people);
    const auto nameOf = [&](const std::string& employee) {
        const auto found = names.find(employee);
        return found == names.end() || found->second.empty() ? employee : found->second;
    };

    Gathered g;
    std::map<std::string, std::vector<const Open*>> overdueByIssuer;
    for (const Open& o : *open) {
        if (o.end < today) overdueByIssuer[o.issuer].push_back(&o);
        const auto found = ladders->find(o.issuer);
        const auto& ladder = found != ladders->end() ? found->second : ladders->at("");
        const auto due = dueStep(ladder, calendar, o.end, today);
        if (!due || o.done.contains("step " + due->key)) continue;
        Notice n{{},
                 o.assignment,
                 o.task,
                 o.employee,
                 o.state,
                 cause::escalated,
                 "step " + due->key,
                 whomName(due->step->whom),
                 {}};
        const std::string late =
            nameOf(o.employee) + "的任务" + quoted(o.title) + "已逾期（终止日期 " + o.endText + "）";
        switch (due->step->whom) {
        case Whom::recipient:
            n.person = o.employee;
            n.cause = cause::reminded;
            n.text =
                "任务" + quoted(o.title) +
                (o.end < today ? "已于 " + o.endText + " 到期，尚未完成" : "将于 " + o.endText + " 到期");
            break;
        case Whom::head:
            n.person = chiefs.headOf(o.department, o.employee);
            n.text = late;
            break;
        case Whom::supervisor:
            n.person = chiefs.supervisorOf(o.issuerDepartment);
            n.text = late;
            break;
        case Whom::issuer:
            n.person = o.issuer;
            n.text = late;
            break;
        }
        if (n.person.empty()) {
            ++g.skipped[std::string("no ") + n.whom + " configured"];
            continue;
        }
        (n.cause == cause::reminded ? g.reminders : g.escalations).push_back(std::move(n));
    }
    // Each issuer hears once a day of all his overdue assignments, each task once with its people.
    for (const auto& [issuer, overdue] : overdueByIssuer)
        for (const Open* o : overdue)
            g.reminders.push_back({issuer, o->assignment, o->task, o->employee, o->state, cause::reminded,
                                   "overdue", "issuer",
                                   "逾期未完成：" + quoted(o->title) + "（终止日期 " + o->endText + "）" +
                                       nameOf(o->employee)});
    return g;
}

namespace {

constexpr const char* digestTables = "zg_rw_digests,zg_rwsp_journal";

// The assignments of the notices that are still open, read with a shared lock: a change to a final
// state waits for the digest, and a digest never tells of an assignment that became final.
std::optional<std::set<long long>> stillOpen(suite::Attempt& a, const std::vector<const Notice*>& notices) {
    std::vector<std::string> ids;
    for (const Notice* n : notices)
        ids.push_back(std::to_string(n->assignment));
    const auto sql = a.statement("SELECT 编号 FROM zg_rwsp WHERE 编号 IN (?) AND 任务状态 NOT IN (" +
                                     module::finalStatesList() + ") LOCK IN SHARE MODE",
                                 {store::TextList{ids}});
    if (!sql) return std::nullopt;
    auto rows = a.query(*sql);
    if (!rows) return std::nullopt;
    std::set<long long> open;
    for (bool more = rows.first(); more; more = rows.next())
        open.insert(number(rows.field(0u).value_or("")));
    return open;
}

enum class DigestResult { sent, alreadyToday, nothingOpen, failed };

DigestResult sendDigest(const std::string& person, const std::vector<const Notice*>& notices,
                        std::vector<const Notice*>& delivered) {
    const auto& s = module::state();
    DigestResult result = DigestResult::failed;
    const auto body = [&](suite::Attempt& a) {
        delivered.clear();
        result = DigestResult::failed;
        const auto open = stillOpen(a, notices);
        if (!open) return suite::Step::failed;
        std::vector<store::journal::Entry> rows;
        std::string detail;
        for (const Notice* n : notices) {
            if (!open->contains(n->assignment)) continue;
            delivered.push_back(n);
            rows.push_back({n->assignment, n->task, n->employee, n->state, n->state, "", n->cause,
                            std::nullopt, person, "digest", n->step, n->text});
            detail += (detail.empty() ? "" : "；") + n->text;
        }
        if (rows.empty()) {
            result = DigestResult::nothingOpen;
            return suite::Step::conflict;
        }
        const auto claim = a.statement("INSERT INTO zg_rw_digests (employee, day, items) VALUES (?, "
                                       "CURDATE(), ?) ON DUPLICATE KEY UPDATE items = items",
                                       {store::Text{person}, (long long)rows.size()});
        if (!claim || !a.execute(*claim)) return suite::Step::failed;
        if (a.affectedRows() == 0) {
            result = DigestResult::alreadyToday;
            return suite::Step::conflict;
        }
        const auto journal = store::journal::insertRows(a.connection(), rows);
        if (!journal) return suite::Step::failed;
        if (!a.execute(*journal)) return a.failed("00002", store::journal::table, *journal);
        a.log("00001", store::journal::table, *journal);
        suite::services().通知(s.数据库句柄, s.当前职工编号, person + ",", "您有任务提醒，请查阅任务通知。",
                               store::escapeSqlText(detail), "007", s.当前菜单编号,
                               int(delivered.front()->task));
        result = DigestResult::sent;
        return suite::Step::done;
    };
    if (suite::Transaction({s.数据库句柄, s.当前职工编号, digestTables}).run(body) !=
            suite::Outcome::stored &&
        result == DigestResult::sent)
        result = DigestResult::failed; // the commit was refused, or its outcome is unknown
    return result;
}

} // namespace

Sent sendDigests(const Gathered& g) {
    module::breadcrumb("007_2001_010");
    std::map<std::string, std::vector<const Notice*>> byPerson;
    for (const auto* list : {&g.reminders, &g.escalations})
        for (const Notice& n : *list)
            byPerson[n.person].push_back(&n);
    Sent sent;
    for (const auto& [person, notices] : byPerson) {
        std::vector<const Notice*> delivered;
        switch (sendDigest(person, notices, delivered)) {
        case DigestResult::sent:
            ++sent.people;
            for (const Notice* n : delivered)
                if (n->cause == std::string(cause::reminded))
                    ++sent.reminded;
                else
                    ++sent.escalated, ++sent.escalatedTo[n->whom];
            break;
        case DigestResult::alreadyToday:
            ++sent.alreadyToday;
            break;
        case DigestResult::nothingOpen:
            break;
        case DigestResult::failed:
            sent.failure = "the notice to " + person + " was not stored";
            return sent;
        }
    }
    return sent;
}

} // namespace daily
