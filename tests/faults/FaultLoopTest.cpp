// Every writing operation run again and again with one fault injected at a later point each time:
// the Nth row write refused by a trigger, the connection killed before the Nth service call, killed
// before the COMMIT, the Nth COMMIT's answer lost after the server applied it, the connection lost
// while the Nth result set is read, the Nth result set failing with the connection alive, for N = 1,
// 2, ... until the operation completes untouched; and once each with the rows held by another user's
// lock and with the server gone before the action. After every run: nothing partial, the success
// message shown only when everything is stored and a failure never when it is, no notification of
// anything not stored, no success in the log for anything not stored, and no longer freeze than two
// of the module's lock waits. Each operation and fault prints a row of what the user was told and
// what was stored.
#include "ClientProbes.h"
#include "ScriptedWindows.h"
#include "base/Module.h"
#include "base/State.h"
#include "issuing/IssuedTaskWindow.h"
#include "issuing/IssuingFixture.h"
#include "issuing/TaskEditorWindow.h"
#include "module/Entry.h"
#include "reading/LetterWindow.h"
#include "reading/TaskReviewWindow.h"
#include "store/ConnectionState.h"
#include "store/Db.h"
#include "store/Text.h"
#include "suite/Suite.h"
#include "support/ModuleHarness.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <mysql.h>
#include <set>

namespace {

using forms::Window;

// Every row written to the module's tables counts; the one numbered @fault_at is refused.
constexpr const char* faultPoints = R"(
CREATE PROCEDURE fault_point() BEGIN
  SET @fault_writes = IFNULL(@fault_writes, 0) + 1;
  IF @fault_writes = @fault_at THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'injected fault'; END IF;
END;
CREATE TRIGGER fault_rwnr_i BEFORE INSERT ON zg_rwnr FOR EACH ROW CALL fault_point();
CREATE TRIGGER fault_rwnr_u BEFORE UPDATE ON zg_rwnr FOR EACH ROW CALL fault_point();
CREATE TRIGGER fault_rwnr_d BEFORE DELETE ON zg_rwnr FOR EACH ROW CALL fault_point();
CREATE TRIGGER fault_rwsp_i BEFORE INSERT ON zg_rwsp FOR EACH ROW CALL fault_point();
CREATE TRIGGER fault_rwsp_u BEFORE UPDATE ON zg_rwsp FOR EACH ROW CALL fault_point();
CREATE TRIGGER fault_rwsp_d BEFORE DELETE ON zg_rwsp FOR EACH ROW CALL fault_point();
CREATE TRIGGER fault_rwxj_i BEFORE INSERT ON zg_rwxj FOR EACH ROW CALL fault_point();
CREATE TRIGGER fault_rwxj_u BEFORE UPDATE ON zg_rwxj FOR EACH ROW CALL fault_point();
CREATE TRIGGER fault_rwxj_d BEFORE DELETE ON zg_rwxj FOR EACH ROW CALL fault_point();
)";

// Task 1 of the issuer 0001, addressed to 0002 personally, with 0002's assignment 1 in the state
// given and a report letter on it; task 2 addressed to 销售部 (0002's department) only.
std::string taskSeed(const std::string& state) {
    return "INSERT INTO zg_rwnr (id, 发送人编号, 接收部门编号, 接收人编号, 创建时间, 发布时间, 生效日期, "
           "终止日期, "
           "任务标题, 任务内容) VALUES (1, '0001', '', ',0002,', '2030-1-5 9:0:0', '2030-1-5 9:0:0', "
           "'2030-1-5', "
           "'2030-2-5', '月报', '写月报'), (2, '0001', ',0301,', '', '2030-1-5 9:0:0', '2030-1-5 9:0:0', "
           "'2030-1-5', '2030-2-5', '部门任务', '部门的事');"
           "INSERT INTO zg_rwsp (编号, 职工编号, 任务编号, 是否查看, 任务状态) VALUES (1, '0002', '1', '真', "
           "'" +
           state +
           "'), (2, '0003', '1', '假', '未阅读');"
           "INSERT INTO zg_rwxj (发送人编号, 接收人编号, 时间, 任务编号, 发布状态, 信件标题, 信件内容, "
           "信件类型) "
           "VALUES ('0002', '0001', '2030-1-6 9:0:0', '1', '已发送', '任务汇报：进度', '一半', '任务汇报');"
           // The journal of the publication, which a deletion takes and every other change keeps.
           "INSERT INTO zg_rwsp_journal (assignment_id, task_id, employee, state_after, changed_at, actor, "
           "cause) VALUES (1, 1, '0002', '未阅读', '2030-1-5 9:0:0', '0001', 'published'), (2, 1, '0003', "
           "'未阅读', '2030-1-5 9:0:0', '0001', 'published')";
}

enum class Fault {
    rowWrite,
    killBeforeCall,
    killBeforeCommit,
    lostCommitAnswer,
    lostMidFetch,
    failingResult,
    heldLock,
    serverGone
};
constexpr const char* faultNames[] = {"row write fails",    "killed before call", "killed before COMMIT",
                                      "COMMIT answer lost", "lost mid-fetch",     "result set fails",
                                      "row lock held",      "server gone before"};
// What the user read after the action, from the suite's messages and the module's own boxes.
enum class Told { ok, failed, unknown, lost, locked, nothing };
constexpr const char* toldNames[] = {"OK",           "failed", "outcome unknown", "connection lost",
                                     "another user", "nothing"};
constexpr int toldKinds = 6;

// One operation as a user does it: the window it starts from and what he does there. arm() is
// called just before the action that writes, so that faults count from there.
struct Operation {
    const char* name;
    std::string seed;
    std::string employee;
    const char* successCode; // nullptr: success is the review window showing the task
    const char* header;      // ... with a header line ending so
    bool transactional;
    std::function<void(const std::function<void()>& arm)> run;
};

struct Tally {
    int runs = 0, toldOkButLost = 0, storedButToldFailed = 0, partial = 0, notifiedNotStored = 0, logLies = 0;
    int stored = 0, unchanged = 0;
    int told[toldKinds] = {};
    double longestFreeze = 0;
};

class FaultLoop : public testing_support::ModuleHarness, public fault_tests::ScriptedWindows {
  protected:
    void SetUp() override {
        ModuleHarness::SetUp();
        db->exec(faultPoints);
        forms::backend().setObserver(&guard_);
    }
    void TearDown() override {
        forms::backend().setObserver(&outsideTransactions);
        for (const auto& f : guard_.takeFailures())
            ADD_FAILURE() << f;
        if (conn_) mysql_close(conn_);
        ModuleHarness::TearDown();
    }

    // The module's own boxes (those of a lost connection) carry the module's name as their title.
    std::optional<int> messageBox(const forms::MessageBoxInfo& box) override {
        if (box.title == "下发任务") ownBoxes_.push_back(box.text);
        return forms::IDOK;
    }
    std::optional<std::string> dialog(std::string_view name, std::string_view detail) override {
        if (name != "添加人员") return std::nullopt;
        return std::string(detail.find("部门") != std::string_view::npos ? "2,4," : "0003,");
    }

    // A table's rows as one text, so that a run's outcome compares with the state before and after.
    std::string digest() {
        return db->scalar(
            "SELECT CONCAT_WS('#', (SELECT GROUP_CONCAT(CONCAT_WS(',', id, 发送人编号, 接收部门编号, "
            "接收人编号, "
            "生效日期, 终止日期, 任务标题, 任务内容) ORDER BY id) FROM zg_rwnr), (SELECT "
            "GROUP_CONCAT(CONCAT_WS(',', "
            "职工编号, 任务编号, 是否查看, 任务状态) ORDER BY 职工编号, 任务编号) FROM zg_rwsp), (SELECT "
            "GROUP_CONCAT(CONCAT_WS(',', 发送人编号, 接收人编号, 任务编号, 发布状态, 信件标题, 信件内容, "
            "信件类型) "
            "ORDER BY 编号) FROM zg_rwxj), (SELECT GROUP_CONCAT(CONCAT_WS(',', assignment_id, task_id, "
            "employee, state_before, state_after, actor, cause, letter_id IS NULL) ORDER BY assignment_id, "
            "id) "
            "FROM zg_rwsp_journal), '')");
    }

    // Each assignment's state by its 编号, and the journal's rows as "<编号> <before>><after>".
    std::map<std::string, std::string> states() {
        std::map<std::string, std::string> out;
        auto rows = store::query(db->administrator(), "SELECT 编号, 任务状态 FROM zg_rwsp");
        for (bool more = rows.first(); more; more = rows.next())
            out[rows.field(0u).value_or("")] = rows.field(1u).value_or("");
        return out;
    }
    std::multiset<std::string> journal(const std::string& afterId) {
        std::multiset<std::string> out;
        auto rows = store::query(db->administrator(),
                                 "SELECT CONCAT(assignment_id, ' ', state_before, '>', state_after) FROM "
                                 "zg_rwsp_journal WHERE id > " +
                                     afterId);
        for (bool more = rows.first(); more; more = rows.next())
            out.insert(rows.field(0u).value_or(""));
        return out;
    }

    void seed(const Operation& op) {
        db->emptyTaskTables();
        db->exec("TRUNCATE suite_operation_log; TRUNCATE personnel_file; TRUNCATE personmanage_sort");
        db->exec(issuing_tests::company);
        if (!op.seed.empty()) db->exec(op.seed);
    }

    struct Run {
        std::string outcome;
        bool toldOk = false, notified = false, loggedSuccess = false, faultHit = false;
        std::vector<std::string> codes; // the suite's messages shown, in order
        std::vector<std::string> boxes; // the module's own
        double seconds = 0;             // from the action to its end
        bool waitCursor = false;        // shown during the action

        Told told() const {
            const auto own = [&](const char* start) {
                return std::any_of(boxes.begin(), boxes.end(),
                                   [&](const auto& b) { return b.starts_with(start); });
            };
            if (toldOk || own("已保存")) return Told::ok;
            if (own("保存时与数据库的连接断开")) return Told::unknown;
            if (own("与数据库的连接已断开")) return Told::lost;
            if (own("另一位用户正在修改同一任务")) return Told::locked;
            return codes.empty() && boxes.empty() ? Told::nothing : Told::failed;
        }
    };

    // One run on fresh tables and a fresh connection, with the fault at N (none for N = 0).
    Run runOnce(const Operation& op, Fault fault, int n) {
        seed(op);
        if (conn_) mysql_close(conn_);
        conn_ = db->openConnection();
        const HostInt handle = reinterpret_cast<HostInt>(conn_);
        module::state() = module::State();
        module::state().数据库句柄 = handle;
        module::state().当前职工编号 = op.employee;
        module::state().当前菜单编号 = "0701";

        Run run;
        bool armed = false;
        int calls = 0;
        const auto kill = [&] {
            db->exec("KILL CONNECTION " + std::to_string(mysql_thread_id(conn_)));
            run.faultHit = true;
        };
        suite::resetServices();
        auto& s = suite::services();
        const auto beforeCall = [&] {
            if (armed && fault == Fault::killBeforeCall && ++calls == n) kill();
        };
        countCalls(s, beforeCall);
        s.取服务器时间 = [&](HostInt) {
            beforeCall();
            return std::string("2030-01-15 10:00:00");
        };
        s.信息框 = [&](HostInt, const std::string& code, const std::string&) {
            beforeCall();
            guard_.check("message " + code);
            run.codes.push_back(code);
            if (op.successCode && code == op.successCode) run.toldOk = true;
            return 5;
        };
        s.通知 = [&](HostInt, const std::string&, const std::string&, const std::string&, const std::string&,
                     const std::string&, const std::string&, int) {
            beforeCall();
            run.notified = true;
        };
        auto commit = s.保存事务;
        s.保存事务 = [&, commit](HostInt c, const std::string& tables) {
            if (armed && fault == Fault::killBeforeCommit && ++calls == n) kill();
            commit(c, tables);
        };
        std::chrono::steady_clock::time_point started;
        int cursorsBefore = 0;
        const auto arm = [&] {
            armed = true;
            started = std::chrono::steady_clock::now();
            cursorsBefore = forms::waitCursorTally().shows;
            if (n == 0) return;
            if (fault == Fault::rowWrite)
                store::query(conn_, "SET @fault_writes = 0, @fault_at = " + std::to_string(n));
            if (fault == Fault::lostCommitAnswer) probes::arm(conn_, probes::Probe::lostCommitAnswer, n);
            if (fault == Fault::lostMidFetch) probes::arm(conn_, probes::Probe::lostMidFetch, n);
            if (fault == Fault::failingResult) probes::arm(conn_, probes::Probe::failingResult, n);
            if (fault == Fault::serverGone && n == 1) kill();
            if (fault == Fault::heldLock && n == 1) holdEveryRow();
        };
        ownBoxes_.clear();
        scripts.clear();
        // Opening tells the user the task, and the state its header line shows.
        if (!op.successCode)
            scripts["任务查阅"] = [&](Window& w) {
                run.toldOk = !w.get<forms::Edit>("编辑框_标题").text().empty() &&
                             w.get<forms::Label>("透明标签_任务").text().ends_with(op.header);
            };
        op.run(arm);
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        run.waitCursor = forms::waitCursorTally().shows > cursorsBefore;
        suite::resetServices();
        if (probes::struck()) run.faultHit = true;
        probes::disarm();
        if (fault == Fault::heldLock && n == 1) {
            releaseRows();
            run.faultHit = true;
        }
        run.boxes = ownBoxes_;

        if (fault == Fault::rowWrite && n > 0) {
            auto writes = store::query(conn_, "SELECT @fault_writes");
            run.faultHit = writes.first() && std::stoll(writes.field(0u).value_or("0")) >= n;
        }
        run.outcome = digest();
        run.loggedSuccess = db->count("suite_operation_log WHERE operation IN ('00001', '00003')") > 0;
        return run;
    }

    // Every service counts as a call before which the connection may be lost.
    template <class R, class... A>
    static void counted(std::function<R(A...)>& f, const std::function<void()>& before) {
        f = [real = f, before](A... a) {
            before();
            return real(a...);
        };
    }
    static void countCalls(suite::Services& s, const std::function<void()>& before) {
        counted(s.错误报告, before), counted(s.日志报告, before), counted(s.开始事务, before);
        counted(s.回滚事务, before), counted(s.版本需求检查, before), counted(s.取主标题, before);
        counted(s.取副标题, before), counted(s.取权限, before), counted(s.是否有某权限, before);
        counted(s.执行语句, before), counted(s.单项查询, before), counted(s.多项查询, before);
        counted(s.取配置, before), counted(s.添加人员, before), counted(s.取默认方案编号, before);
        counted(s.筛选, before), counted(s.刷新超表, before), counted(s.取记录总数, before);
        counted(s.界面色_取背景颜色, before), counted(s.界面色_取边框颜色, before);
    }

    // Another user's transaction holding every row of the module's tables, and the gaps after them.
    void holdEveryRow() {
        locker_ = db->openConnection();
        for (const char* sql :
             {"START TRANSACTION", "SELECT COUNT(*) FROM zg_rwnr FOR UPDATE",
              "SELECT COUNT(*) FROM zg_rwsp FOR UPDATE", "SELECT COUNT(*) FROM zg_rwxj FOR UPDATE"})
            store::query(locker_, sql);
    }
    void releaseRows() {
        store::query(locker_, "ROLLBACK");
        mysql_close(locker_);
        locker_ = nullptr;
    }

    std::vector<std::string> ownBoxes_;
    st_mysql* conn_ = nullptr;
    // No box, dialog or window while the operation's transaction is open, in any run.
    testing_support::OutsideTransactions guard_{*this, [this] { return conn_; }};
    st_mysql* locker_ = nullptr;
};

// Opens a window by its module routine, running the script when it shows.
void openWith(std::map<std::string, std::function<void(Window&)>>& scripts, const char* form,
              std::function<void(Window&)> script, void (*open)()) {
    scripts[form] = std::move(script);
    open();
}

class FaultLoopOperation : public FaultLoop, public ::testing::WithParamInterface<int> {
  protected:
    std::vector<Operation> operations() {
        using headless::click;
        using headless::selectRow;
        auto& scripts = this->scripts;
        const auto decision = [&](const char* button) {
            return [&, button](const std::function<void()>& arm) {
                openWith(
                    scripts, "下发任务管理",
                    [&, button](Window& w) {
                        selectRow(w, "超级列表框_列表", 0);
                        selectRow(w, "超级列表框_审批", 0);
                        arm();
                        click(w, button);
                    },
                    issuing::显示下发任务管理);
            };
        };
        const auto letter = [&](const char* type, const char* button) {
            return [&, type, button](const std::function<void()>& arm) {
                auto& s = module::state();
                s.当前信件类型 = type;
                s.信件窗口模式 = module::LetterMode::newLetter;
                s.当前信件接收人 = "0001";
                s.当前信件任务编号 = "1";
                openWith(
                    scripts, "任务信件",
                    [&, button](Window& w) {
                        headless::type(w, "编辑框_标题", "完成了");
                        headless::type(w, "编辑框_内容", "请审核");
                        arm();
                        click(w, button);
                    },
                    reading::显示任务信件);
            };
        };
        return {
            {"publish (2 departments + 1 person)", "", "0001", "001_007_00026", "", true,
             [&](const std::function<void()>& arm) {
                 module::state().编辑模式 = module::EditMode::newTask;
                 openWith(
                     scripts, "任务编辑",
                     [&](Window& w) {
                         click(w, "超级按钮_添加部门");
                         click(w, "超级按钮_添加职工");
                         headless::type(w, "编辑框_任务标题", "新任务");
                         headless::type(w, "编辑框_任务内容", "内容");
                         headless::pickDate(w, "日期框_生效日期", {2030, 1, 15});
                         headless::pickDate(w, "日期框_终止日期", {2030, 3, 1});
                         arm();
                         click(w, "超级按钮_修改发送");
                     },
                     issuing::显示任务编辑);
             }},
            {"update", taskSeed("未完成"), "0001", "001_007_00028", "", true,
             [&](const std::function<void()>& arm) {
                 module::state().编辑模式 = module::EditMode::modify;
                 module::state().待修改任务编号 = 1;
                 openWith(
                     scripts, "任务编辑",
                     [&](Window& w) {
                         headless::type(w, "编辑框_任务标题", "月报（改）");
                         headless::pickDate(w, "日期框_生效日期", {2030, 1, 15});
                         headless::pickDate(w, "日期框_终止日期", {2030, 3, 1});
                         arm();
                         click(w, "超级按钮_修改发送");
                     },
                     issuing::显示任务编辑);
             }},
            {"delete (2 assignments, 1 letter)", taskSeed("未完成"), "0001", "001_1000_00024", "", true,
             [&](const std::function<void()>& arm) {
                 openWith(
                     scripts, "下发任务管理",
                     [&](Window& w) {
                         selectRow(w, "超级列表框_列表", 0);
                         arm();
                         click(w, "超级按钮_删除");
                     },
                     issuing::显示下发任务管理);
             }},
            {"approve", taskSeed("待审核"), "0001", "001_007_00004", "", true, decision("超级按钮_审批")},
            {"terminate", taskSeed("未完成"), "0001", "001_007_00008", "", true, decision("超级按钮_终止")},
            {"accept", taskSeed("未接受"), "0002", "001_007_00019", "", true,
             [&](const std::function<void()>& arm) {
                 module::state().当前任务编号 = 1;
                 module::state().当前任务状态 = "未接受";
                 openWith(
                     scripts, "任务查阅",
                     [&](Window& w) {
                         arm();
                         click(w, "超级按钮_接受");
                     },
                     reading::显示任务查阅);
             }},
            {"send completion request", taskSeed("未完成"), "0002", "001_007_00022", "", true,
             letter("完成申请", "超级按钮_发送")},
            {"save draft", taskSeed("未完成"), "0002", "001_007_00024", "", true,
             letter("完成申请", "超级按钮_保存")},
            {"open an unread task (marks it read)", taskSeed("未阅读"), "0002", nullptr, "未接受", false,
             [&](const std::function<void()>& arm) {
                 module::state().当前任务编号 = 1;
                 module::state().当前任务状态 = "未阅读";
                 arm();
                 reading::显示任务查阅();
             }},
            {"open a department task (late assignment)", taskSeed("未完成"), "0002", nullptr, "", false,
             [&](const std::function<void()>& arm) {
                 scripts["任务中心"] = [&](Window& w) {
                     headless::selectTreeNode(w, "树型框1", "任务管理面板/我的任务");
                     const auto& list = w.get<forms::ListView>("超级列表框_总列表");
                     int row = 0;
                     while (row < list.rowCount() && list.itemValue(row) != 2)
                         ++row;
                     arm();
                     headless::doubleClickRow(w, "超级列表框_总列表", row);
                 };
                 const std::string employee = *text::utf8ToGbk("0002");
                 module::外部接口_下发任务(module::state().数据库句柄, employee.c_str(), "0701");
             }},
        };
    }
};

constexpr Fault faults[] = {Fault::rowWrite,         Fault::killBeforeCall, Fault::killBeforeCommit,
                            Fault::lostCommitAnswer, Fault::lostMidFetch,   Fault::failingResult,
                            Fault::heldLock,         Fault::serverGone};

TEST_P(FaultLoopOperation, NothingPartialAndNothingToldThatIsNotStored) {
    const Operation op = operations()[GetParam()];
    // The states before and after a clean run.
    seed(op);
    const std::string initial = digest();
    const Run clean = runOnce(op, Fault::rowWrite, 0);
    ASSERT_NE(clean.outcome, initial) << op.name << ": the clean run stored nothing";
    ASSERT_TRUE(clean.toldOk) << op.name;
    EXPECT_TRUE(clean.waitCursor) << op.name << ": no wait cursor while it wrote";
    // The clean run's journal: one row for every assignment it made or moved, from the state it had
    // to the state it has, and none for anything else. A faulty run is then held to the same digest.
    {
        seed(op);
        const auto before = states();
        const std::string seeded = db->scalar("SELECT COALESCE(MAX(id), 0) FROM zg_rwsp_journal");
        runOnce(op, Fault::rowWrite, 0);
        std::multiset<std::string> changes;
        for (const auto& [number, state] : states()) {
            const auto was = before.find(number);
            const std::string from = was == before.end() ? "" : was->second;
            if (was == before.end() || from != state) changes.insert(number + " " + from + ">" + state);
        }
        EXPECT_EQ(journal(seeded), changes) << op.name;
        EXPECT_EQ(
            db->count("zg_rwsp_journal j LEFT JOIN zg_rwsp s ON s.编号 = j.assignment_id WHERE s.编号 IS "
                      "NULL"),
            0)
            << op.name << ": a journal row outlived its assignment";
    }

    for (const Fault fault : faults) {
        Tally t;
        for (int n = 1; n < 400; ++n) {
            const Run r = runOnce(op, fault, n);
            if (!r.faultHit) {
                EXPECT_EQ(r.outcome, clean.outcome) << op.name << ": the untouched run differs";
                break;
            }
            ++t.runs;
            const std::string where =
                std::string(op.name) + ", " + faultNames[int(fault)] + " " + std::to_string(n);
            const bool stored = r.outcome == clean.outcome;
            const Told told = r.told();
            ++t.told[int(told)];
            stored ? ++t.stored : r.outcome == initial ? ++t.unchanged : ++t.partial;
            t.longestFreeze = std::max(t.longestFreeze, r.seconds);
            if (!stored && r.outcome != initial) ADD_FAILURE() << where << ": partial\n" << r.outcome;
            // Told it failed, or told nothing of a change the database holds.
            const bool storedButToldFailed =
                op.transactional && stored && (told == Told::failed || told == Told::nothing);
            if (told == Told::ok && !stored) ++t.toldOkButLost;
            if (storedButToldFailed) ++t.storedButToldFailed;
            if (r.notified && !stored) ++t.notifiedNotStored;
            if (r.loggedSuccess && !stored) ++t.logLies;
            EXPECT_FALSE(told == Told::ok && !stored) << where << ": told OK but not stored";
            EXPECT_FALSE(storedButToldFailed) << where << ": stored but told it failed";
            EXPECT_FALSE(r.notified && !stored) << where << ": notified of what is not stored";
            EXPECT_FALSE(r.loggedSuccess && !stored) << where << ": logged a success not stored";
            EXPECT_LE(r.seconds, 2 * store::lockWaitSeconds + 2.0) << where << ": froze";
        }
        std::string told;
        for (int k = 0; k < toldKinds; ++k)
            if (t.told[k])
                told +=
                    std::string(told.empty() ? "" : ", ") + toldNames[k] + " " + std::to_string(t.told[k]);
        std::printf(
            "probe | %-42s | %-20s | runs %3d | told: %-44s | stored %3d, nothing %3d, partial %d | "
            "told failed but stored %d | told OK but not stored %d | notified not stored %d | log lies "
            "%d | longest freeze %.1f s\n",
            op.name, faultNames[int(fault)], t.runs, told.c_str(), t.stored, t.unchanged, t.partial,
            t.storedButToldFailed, t.toldOkButLost, t.notifiedNotStored, t.logLies, t.longestFreeze);
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, FaultLoopOperation, ::testing::Range(0, 10));

} // namespace
