#include "operations/Letters.h"

#include "operations/Operation.h"
#include "store/Journal.h"
#include "store/Store.h"
#include "store/Transitions.h"
#include "suite/Suite.h"

#include <optional>

namespace operations {

namespace {

using store::Text;

std::optional<store::Change> requestOf(const std::string& type) {
    if (type == store::letter::refusalRequest) return store::Change::requestRefusal;
    if (type == store::letter::completionRequest) return store::Change::requestCompletion;
    return std::nullopt;
}

// Inside the letter's transaction: the state change a sent request causes, requested by the letter.
suite::Step changeByRequest(suite::Attempt& attempt, const Letter& letter, store::Change change,
                            long long letterId, std::string& stateKept) {
    const auto key = ownAssignment(attempt, letter.taskId);
    if (!key) return suite::Step::failed;
    const Found found = findAssignment(attempt, *key);
    if (found.readFailed) return suite::Step::failed;
    if (!found.row || found.row->state != store::transition(change).from.front()) {
        stateKept = found.row ? found.row->state : std::string();
        return suite::Step::done;
    }
    const suite::Step step = changeState(attempt, *found.row, *key, change, store::journal::cause::requested,
                                         Unchanged::reportedAndKept, letterId);
    if (step != suite::Step::conflict) return step;
    // Changed by someone else since the read: the letter goes, the state stays as it is now.
    const Found now = findAssignment(attempt, *key);
    stateKept = now.row ? now.row->state : std::string();
    return suite::Step::done;
}

} // namespace

std::string letterTimeNow(HostInt conn) {
    const auto now = store::parseDateTime(suite::services().取服务器时间(conn));
    return now ? store::letterTimeText(*now) : std::string();
}

Written writeLetter(const suite::Actor& actor, const Letter& letter) {
    breadcrumb(actor, "007_1006_006");
    const bool send = letter.writing == LetterWriting::send;
    const auto body = [&](suite::Attempt& attempt, Written& out) {
        const std::string time = letterTimeNow(actor.conn);
        if (time.empty()) return suite::Step::failed;
        const std::string title = send ? letter.type + "：" + letter.title : letter.title;
        // Only a letter on an assignment that still exists is stored; the read locks it against a
        // deletion until the commit.
        const auto insert = attempt.statement(
            "INSERT INTO zg_rwxj (发送人编号, 接收人编号, 时间, 任务编号, 发布状态, 信件标题, 信件内容, "
            "信件类型) "
            "SELECT ?, ?, ?, ?, ?, ?, ?, ? FROM zg_rwsp WHERE 编号 = ?",
            {Text{actor.employee}, Text{letter.addressee}, Text{time}, Text{letter.assignment},
             Text{send ? store::letter::sent : store::letter::draft}, Text{title}, Text{letter.content},
             Text{letter.type}, Text{letter.assignment}});
        if (!insert || !attempt.execute(*insert)) return suite::Step::failed;
        if (attempt.affectedRows() != 1) return suite::Step::conflict;
        if (!send) return suite::Step::done;
        const long long letterId = insertedId(attempt);
        attempt.log("00001", "zg_rwxj", *insert);
        breadcrumb(actor, "007_1006_003");
        const auto change = requestOf(letter.type);
        if (!change) return suite::Step::done;
        return changeByRequest(attempt, letter, *change, letterId, out.stateKept);
    };
    Written written;
    written.outcome = suite::Transaction(siteOf(actor, "zg_rwxj")).run<Written>(written, body);
    if (written.outcome == suite::Outcome::stored && send)
        suite::services().通知(
            actor.conn, actor.employee, letter.addressee, "您有新的任务信件，请查看任务信件",
            "所属任务标题：" + store::escapeSqlText(letter.taskTitle), "007", actor.menu, 1);
    return written;
}

} // namespace operations
