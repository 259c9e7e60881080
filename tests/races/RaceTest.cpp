// Two hosts on two connections, with the other host's change made at a chosen gap of the module's
// operation (just before a chosen statement reaches the server). Whatever the order, no decision
// is overwritten, the loser is told, and no assignment or letter is left without its task.
#include "base/State.h"
#include "issuing/IssuedTaskWindow.h"
#include "issuing/IssuingFixture.h"
#include "issuing/TaskEditorWindow.h"
#include "module/Entry.h"
#include "reading/LetterWindow.h"
#include "reading/TaskReviewWindow.h"
#include "store/Db.h"
#include "store/Text.h"
#include "suite/Suite.h"
#include "support/ModuleHarness.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <mysql.h>
#include <thread>

namespace {

using forms::Window;
using headless::click;
using headless::selectRow;

// Task 1 by 0001 to 0002 personally, 0002's assignment 1 in the given state; task 2 to 销售部 (0002
// and 0003), without assignments yet.
std::string seed(const std::string& state) {
    return "INSERT INTO zg_rwnr (id, 发送人编号, 接收部门编号, 接收人编号, 创建时间, 发布时间, 生效日期, "
           "终止日期, "
           "任务标题, 任务内容) VALUES (1, '0001', '', ',0002,', '2030-1-5 9:0:0', '2030-1-5 9:0:0', "
           "'2030-1-15', "
           "'2030-2-5', '月报', '写月报'), (2, '0001', ',0301,', '', '2030-1-5 9:0:0', '2030-1-5 9:0:0', "
           "'2030-1-15', '2030-2-5', '部门任务', '部门的事');"
           "INSERT INTO zg_rwsp (编号, 职工编号, 任务编号, 是否查看, 任务状态) VALUES (1, '0002', '1', '真', "
           "'" +
           state + "')";
}

constexpr const char* deleteTask1 =
    "DELETE FROM zg_rwxj WHERE 任务编号 IN (SELECT 编号 FROM zg_rwsp WHERE 任务编号 = '1'); "
    "DELETE FROM zg_rwsp WHERE 任务编号 = '1'; DELETE FROM zg_rwnr WHERE id = 1";

struct Race {
    const char* name;
    std::string state;    // of assignment 1 before the race
    std::string employee; // who works on the module's host
    std::string gap;      // the other host acts just before the first statement starting with this
    std::string other;    // what the other host does there (several statements allowed)
    std::function<void(headless::ScriptedObserver&)> act;
    std::string expectedState; // of 0002's assignment of task 1 afterwards; "" when it must be gone
    const char* mustNotShow;   // the success message the losing side must not see
    const char* mustShow;      // the message telling it
};

class Races : public testing_support::ModuleHarness {
  protected:
    void SetUp() override {
        ModuleHarness::SetUp();
        db->exec(issuing_tests::company);
        other_ = db->openSecondConnection();
        // Every change of an assignment's state, with the connection that made it: the module's own
        // must each have their journal row, and nothing else may have one.
        db->exec(
            "CREATE TABLE race_changes (id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, connection BIGINT NOT "
            "NULL, change_text VARCHAR(100) NOT NULL);"
            "CREATE TRIGGER race_created AFTER INSERT ON zg_rwsp FOR EACH ROW INSERT INTO race_changes "
            "(connection, change_text) VALUES (CONNECTION_ID(), CONCAT(NEW.编号, ' >', NEW.任务状态));"
            "CREATE TRIGGER race_changed AFTER UPDATE ON zg_rwsp FOR EACH ROW IF NOT (NEW.任务状态 <=> "
            "OLD.任务状态) THEN INSERT INTO race_changes (connection, change_text) VALUES (CONNECTION_ID(), "
            "CONCAT(NEW.编号, ' ', OLD.任务状态, '>', NEW.任务状态)); END IF");
        // A statement of the other host that would wait for the module's locks is an order the
        // locks forbid: it runs once the module's operation has ended.
        store::query(other_, "SET SESSION innodb_lock_wait_timeout = 1");
    }

    // Runs the other host's statements; false when one of them had to wait for a lock.
    bool otherHost(const std::string& statements) {
        std::size_t start = 0;
        for (std::size_t end; start < statements.size(); start = end + 1) {
            end = statements.find("; ", start);
            if (end == std::string::npos) end = statements.size();
            const auto bytes = store::toConnectionText(other_, statements.substr(start, end - start));
            if (!bytes || mysql_real_query(other_, bytes->data(), bytes->size()) != 0) {
                EXPECT_EQ(mysql_errno(other_), 1205u) << mysql_error(other_);
                store::query(other_, "ROLLBACK");
                return false;
            }
            if (MYSQL_RES* r = mysql_store_result(other_)) mysql_free_result(r);
        }
        return true;
    }

    // Before the first statement of the module that starts with the gap text, the other host acts.
    void atGap(const Race& race, bool& acted, bool& waited) {
        auto& s = suite::services();
        const auto hit = [&, race](const std::string& sql) {
            if (acted || !sql.starts_with(race.gap)) return;
            acted = true;
            waited = !otherHost(race.other);
        };
        s.执行语句 = [hit, real = s.执行语句](HostInt c, const std::string& sql) {
            hit(sql);
            return real(c, sql);
        };
        s.单项查询 = [hit, real = s.单项查询](HostInt c, const std::string& sql, const std::string& f) {
            hit(sql);
            return real(c, sql, f);
        };
        s.多项查询 = [hit, real = s.多项查询](HostInt c, const std::string& sql) {
            hit(sql);
            return real(c, sql);
        };
        s.开始事务 = [hit, real = s.开始事务](HostInt c, const std::string& tables) {
            hit("BEGIN");
            real(c, tables);
        };
        s.信息框 = [this](HostInt, const std::string& code, const std::string&) {
            shown.push_back(code);
            return 5;
        };
    }

    // The first column of every row, sorted.
    std::vector<std::string> sorted(const std::string& sql) {
        std::vector<std::string> values;
        auto rows = store::query(db->administrator(), sql);
        for (bool more = rows.first(); more; more = rows.next())
            values.push_back(rows.field(0u).value_or(""));
        std::sort(values.begin(), values.end());
        return values;
    }

    std::vector<std::string> shown;
    st_mysql* other_ = nullptr;
};

void inManagement(headless::ScriptedObserver& o, const char* button) {
    o.onWindow("下发任务管理", [button](Window& w) {
        selectRow(w, "超级列表框_列表", 0);
        selectRow(w, "超级列表框_审批", 0);
        click(w, button);
        headless::closeBox(w);
    });
    issuing::显示下发任务管理();
}

void sendRequest(headless::ScriptedObserver& o) {
    auto& s = module::state();
    s.当前信件类型 = "完成申请";
    s.信件窗口模式 = module::LetterMode::newLetter;
    s.当前信件接收人 = "0001";
    s.当前信件任务编号 = "1";
    o.onWindow("任务信件", [](Window& w) {
        headless::type(w, "编辑框_标题", "完成了");
        headless::type(w, "编辑框_内容", "请审核");
        click(w, "超级按钮_发送");
        if (!w.destroyed()) headless::closeBox(w);
    });
    reading::显示任务信件();
}

// Opens task 2 (addressed to 0002's department) from the task centre; the review window, when it
// comes, is closed at once.
void openDepartmentTask(headless::ScriptedObserver& o, bool reviewOpens) {
    o.onWindow("任务中心", [&o, reviewOpens](Window& w) {
        headless::selectTreeNode(w, "树型框1", "任务管理面板/我的任务");
        const auto& list = w.get<forms::ListView>("超级列表框_总列表");
        int row = 0;
        while (row < list.rowCount() && list.itemValue(row) != 2)
            ++row;
        if (reviewOpens) o.onWindow("任务查阅", [](Window& review) { headless::closeBox(review); });
        headless::doubleClickRow(w, "超级列表框_总列表", row);
        headless::closeBox(w);
    });
    const std::string employee = *text::utf8ToGbk("0002");
    module::外部接口_下发任务(module::state().数据库句柄, employee.c_str(), "0701");
}

const std::vector<Race>& races() {
    static const std::vector<Race> table = {
        {"approve | another issuer host terminates", "待审核", "0001", "UPDATE zg_rwsp",
         "UPDATE zg_rwsp SET 任务状态 = '被终止' WHERE 编号 = 1",
         [](auto& o) { inManagement(o, "超级按钮_审批"); }, "被终止", "001_007_00004", "001_007_00006"},
        {"terminate | another issuer host approves", "待审核", "0001", "UPDATE zg_rwsp",
         "UPDATE zg_rwsp SET 任务状态 = '已完成' WHERE 编号 = 1",
         [](auto& o) { inManagement(o, "超级按钮_终止"); }, "已完成", "001_007_00008", "001_007_00010"},
        {"accept | the issuer terminates", "未接受", "0002", "UPDATE zg_rwsp",
         "UPDATE zg_rwsp SET 任务状态 = '被终止' WHERE 编号 = 1",
         [](auto& o) {
             module::state().当前任务编号 = 1;
             module::state().当前任务状态 = "未接受";
             o.onWindow("任务查阅", [](Window& w) {
                 click(w, "超级按钮_接受");
                 if (!w.destroyed()) headless::closeBox(w);
             });
             reading::显示任务查阅();
         },
         "被终止", "001_007_00019", "001_007_00017"},
        {"completion request | the issuer terminates first", "未完成", "0002", "INSERT INTO zg_rwxj",
         "UPDATE zg_rwsp SET 任务状态 = '被终止' WHERE 编号 = 1", sendRequest, "被终止", nullptr,
         "001_007_00022"},
        {"completion request | the issuer terminates at the state change", "未完成", "0002", "UPDATE zg_rwsp",
         "UPDATE zg_rwsp SET 任务状态 = '被终止' WHERE 编号 = 1", sendRequest, "被终止", nullptr,
         "001_007_00022"},
        {"letter | the issuer deletes the task", "未完成", "0002", "INSERT INTO zg_rwxj", deleteTask1,
         sendRequest, "", "001_007_00022", "001_007_00023"},
        {"delete | a new recipient opens the task and writes a letter", "未完成", "0001", "BEGIN",
         "INSERT INTO zg_rwsp (职工编号, 任务编号, 是否查看, 任务状态) VALUES ('0003', '1', '真', '未接受'); "
         "INSERT INTO zg_rwxj (发送人编号, 接收人编号, 任务编号, 发布状态, 信件类型) SELECT '0003', '0001', "
         "CAST(编号 AS CHAR), '已发送', '任务汇报' FROM zg_rwsp WHERE 职工编号 = '0003'",
         [](auto& o) {
             o.onWindow("下发任务管理", [](Window& w) {
                 selectRow(w, "超级列表框_列表", 0);
                 click(w, "超级按钮_删除");
                 headless::closeBox(w);
             });
             issuing::显示下发任务管理();
         },
         "", nullptr, "001_1000_00024"},
        {"update | the issuer deletes the task on another host", "未完成", "0001", "BEGIN", deleteTask1,
         [](auto& o) {
             module::state().编辑模式 = module::EditMode::modify;
             module::state().待修改任务编号 = 1;
             o.onWindow("任务编辑", [](Window& w) {
                 headless::type(w, "编辑框_任务标题", "月报（改）");
                 click(w, "超级按钮_修改发送");
                 if (!w.destroyed()) headless::closeBox(w);
             });
             issuing::显示任务编辑();
         },
         "", "001_007_00028", "001_007_00029"},
        {"open | another host of the user opens it too", "未完成", "0002", "INSERT IGNORE INTO zg_rwsp",
         "INSERT INTO zg_rwsp (职工编号, 任务编号, 是否查看, 任务状态) VALUES ('0002', '2', '真', '未接受')",
         [](auto& o) { openDepartmentTask(o, true); }, "未完成", nullptr, nullptr},
        {"open | the issuer deletes it after the list loaded", "未完成", "0002", "INSERT IGNORE INTO zg_rwsp",
         "DELETE FROM zg_rwnr WHERE id = 2", [](auto& o) { openDepartmentTask(o, false); }, "未完成", nullptr,
         "001_007_00001"},
    };
    return table;
}

TEST_F(Races, EveryLoserIsToldAndNothingIsOverwrittenOrOrphaned) {
    for (const Race& race : races()) {
        SCOPED_TRACE(race.name);
        db->emptyTaskTables();
        db->exec(seed(race.state));
        db->exec("TRUNCATE race_changes");
        signIn(race.employee);
        shown.clear();
        bool acted = false, waited = false;
        suite::resetServices();
        atGap(race, acted, waited);
        race.act(observer);
        suite::resetServices();
        observer.finish();
        for (const auto& f : observer.takeFailures())
            ADD_FAILURE() << f;
        if (waited) { // the order the locks chose: the other host after the module
            EXPECT_TRUE(otherHost(race.other));
        }
        EXPECT_TRUE(acted) << "the gap was never reached";

        const std::string state =
            db->scalar("SELECT 任务状态 FROM zg_rwsp WHERE 职工编号 = '0002' AND 任务编号 = '1'");
        EXPECT_EQ(state, race.expectedState.empty() ? "<none>" : race.expectedState);
        if (race.mustNotShow) {
            EXPECT_EQ(std::count(shown.begin(), shown.end(), race.mustNotShow), 0)
                << "the loser was told it won";
        }
        if (race.mustShow) {
            EXPECT_EQ(std::count(shown.begin(), shown.end(), race.mustShow), 1);
        }
        // The invariants: one assignment per recipient and task, none without its task, no letter
        // without its assignment.
        const long long duplicates =
            db->count("(SELECT 1 FROM zg_rwsp GROUP BY 职工编号, 任务编号 HAVING COUNT(*) > 1) AS d");
        const long long orphans =
            db->count("zg_rwsp WHERE 任务编号 NOT IN (SELECT CAST(id AS CHAR) FROM zg_rwnr)") +
            db->count("zg_rwxj WHERE 任务编号 NOT IN (SELECT CAST(编号 AS CHAR) FROM zg_rwsp)");
        EXPECT_EQ(duplicates, 0);
        EXPECT_EQ(orphans, 0);
        // The module's changes that stand (of an assignment still there) are the journal's rows.
        const auto changes = sorted("SELECT change_text FROM race_changes WHERE connection = " +
                                    std::to_string(mysql_thread_id(db->connection())) +
                                    " AND CAST(SUBSTRING_INDEX(change_text, ' ', 1) AS UNSIGNED) IN (SELECT "
                                    "编号 FROM zg_rwsp)");
        const auto journal = sorted("SELECT CONCAT(assignment_id, ' ', state_before, '>', state_after) FROM "
                                    "zg_rwsp_journal");
        EXPECT_EQ(journal, changes);
        std::printf(
            "race | %-62s | other host %-28s | state %-6s | told %s | duplicates %lld | orphans %lld | "
            "journal rows %zu of %zu changes\n",
            race.name, waited ? "waited for the lock, went after" : "went first", state.c_str(),
            shown.empty() ? "-" : shown.back().c_str(), duplicates, orphans, journal.size(), changes.size());
    }
}

// A real deadlock: the other host holds the task's assignments and a score of letters, and asks
// for the task row that the module's deletion has just locked while it waits for the assignments.
// The server gives up the lighter transaction, the deletion; it runs again whole and succeeds.
TEST_F(Races, ADeadlockVictimRunsAgainAndTheUserSeesOnlyTheOutcome) {
    db->exec(seed("未完成"));
    for (int i = 0; i < 20; ++i)
        db->exec("INSERT INTO zg_rwxj (发送人编号, 接收人编号, 任务编号, 发布状态, 信件类型) VALUES ('0002', "
                 "'0001', "
                 "'1', '已发送', '任务汇报')");
    signIn("0001");
    suite::services().信息框 = [this](HostInt, const std::string& code, const std::string&) {
        shown.push_back(code);
        return 5;
    };
    ASSERT_TRUE(otherHost("START TRANSACTION; UPDATE zg_rwxj SET 信件内容 = '改'; "
                          "SELECT 编号 FROM zg_rwsp WHERE 任务编号 = '1' FOR UPDATE"));
    store::query(other_, "SET SESSION innodb_lock_wait_timeout = 20");
    // Once the deletion asks for the assignments (and waits), the other host asks for the task row.
    std::promise<void> deletionWaits;
    auto query = suite::services().多项查询;
    suite::services().多项查询 = [&, query, signalled = false](HostInt c, const std::string& sql) mutable {
        if (!signalled && sql.starts_with("SELECT 编号 FROM zg_rwsp")) {
            signalled = true;
            deletionWaits.set_value();
        }
        return query(c, sql);
    };
    std::thread otherHostsNextStep([this, waits = deletionWaits.get_future()] {
        waits.wait_for(std::chrono::seconds(10)); // bounded, should the deletion never get there
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        store::query(other_, "UPDATE zg_rwnr SET 任务标题 = '月报二' WHERE id = 1");
        store::query(other_, "COMMIT");
    });
    observer.onWindow("下发任务管理", [](Window& w) {
        selectRow(w, "超级列表框_列表", 0);
        click(w, "超级按钮_删除");
        headless::closeBox(w);
    });
    issuing::显示下发任务管理();
    otherHostsNextStep.join();

    EXPECT_EQ(shown, (std::vector<std::string>{"001_1000_00026", "001_1000_00024"}));
    EXPECT_EQ(db->count("zg_rwnr WHERE id = 1") + db->count("zg_rwsp") + db->count("zg_rwxj"), 0);
    // Deletions are not logged, neither the one that was kept nor the victim run again.
    EXPECT_EQ(db->count("suite_operation_log"), 0);
}

} // namespace
