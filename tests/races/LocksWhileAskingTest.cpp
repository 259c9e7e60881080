// Another user's host writes the rows of the task at every moment the module asks a question or
// shows a message, for every operation that writes: none of it waits, because no transaction of
// the module is open while a box, dialog or window is on the screen.
#include "base/State.h"
#include "issuing/IssuedTaskWindow.h"
#include "issuing/IssuingFixture.h"
#include "issuing/TaskEditorWindow.h"
#include "reading/LetterWindow.h"
#include "reading/TaskReviewWindow.h"
#include "store/Db.h"
#include "support/ModuleHarness.h"

#include <cstdio>
#include <functional>
#include <mysql.h>

namespace {

using forms::Window;
using headless::click;
using headless::selectRow;

// Task 1 by 0001 to 0002 and 0003, 0002's assignment 1 in the given state, 0003's assignment 2 unread.
std::string seed(const std::string& state) {
    // The ids are fixed because the test reads assignment 1 and the window helpers name task 1.
    // Two statements go in one text, so the connection has to accept several at once.
    return "INSERT INTO zg_rwnr (id, 发送人编号, 接收部门编号, 接收人编号, 创建时间, 发布时间, 生效日期, "
           "终止日期, 任务标题, 任务内容) VALUES (1, '0001', '', ',0002,0003,', '2030-1-5 9:0:0', "
           "'2030-1-5 9:0:0', '2030-1-15', '2030-2-5', '月报', '写月报');"
           "INSERT INTO zg_rwsp (编号, 职工编号, 任务编号, 是否查看, 任务状态) VALUES (1, '0002', '1', '真', "
           "'" +
           state + "'), (2, '0003', '1', '假', '未阅读')";
}

// One row of the table: the database is seeded with the state, the employee signed in and act run.
// It receives the scripted observer because it must announce the windows it is going to open, and
// what to do in them, before it calls the module.
struct Operation {
    const char* name;
    std::string state;    // of assignment 1 before
    std::string employee; // who works on the module's host
    std::function<void(headless::ScriptedObserver&)> act;
    std::string stateAfter; // of assignment 1; "" when the task must be gone
};

// Stands between the module and its scripted observer. Each window, box or dialog first lets the
// second connection try to lock the module's tables, and then is answered here or passed on. A
// lock that is met is noted in kept_ rather than reported on the spot, so the operation runs to
// its end.
class LocksWhileAsking : public testing_support::ModuleHarness, public forms::Observer {
  protected:
    void SetUp() override {
        ModuleHarness::SetUp();
        db->exec(issuing_tests::company);
        other_ = db->openSecondConnection();
        // Replaces the harness's observer after the base set-up, so everything shown from here on
        // goes through guarded_ to this class.
        forms::backend().setObserver(&guarded_);
    }
    void TearDown() override {
        // guarded_ is a member of this fixture and dies with it, so the backend has to point at
        // the harness's own observer again before the base class tears down.
        forms::backend().setObserver(&outsideTransactions);
        for (const auto& f : guarded_.takeFailures())
            ADD_FAILURE() << f;
        ModuleHarness::TearDown();
    }

    // The other host locks every row of the module's tables, one table at a time in statements of
    // their own, without waiting: an error (which may come with the rows) means that one was locked.
    void otherHostWrites(const std::string& when) {
        // Counted before the attempt, so a question at which a lock was met counts too.
        ++asked_;
        // FOR UPDATE asks for the same exclusive row locks as a write would, without changing
        // data, and NOWAIT turns a wait into an immediate error. The conditions match every
        // positive id, so a lock on a single such row is enough to be noticed.
        for (const char* sql : {"SELECT * FROM zg_rwnr WHERE id > 0 FOR UPDATE NOWAIT",
                                "SELECT * FROM zg_rwsp WHERE 编号 > 0 FOR UPDATE NOWAIT",
                                "SELECT * FROM zg_rwxj WHERE 编号 > 0 FOR UPDATE NOWAIT",
                                "SELECT * FROM zg_rwsp_journal WHERE id > 0 FOR UPDATE NOWAIT"}) {
            const auto bytes = store::toConnectionText(other_, sql);
            bool sent = bytes && mysql_real_query(other_, bytes->data(), bytes->size()) == 0;
            // The result has to be fetched and freed before the connection takes its next
            // statement. No result together with an error number means that the lock was refused
            // while the rows were being read, although the statement itself had been accepted.
            if (MYSQL_RES* r = sent ? mysql_store_result(other_) : nullptr)
                mysql_free_result(r);
            else if (sent && mysql_errno(other_) != 0)
                sent = false;
            // One note for each question is enough: the first locked table ends the attempt, and
            // the text says at which window, box or dialog it happened.
            if (!sent) {
                kept_.push_back(when + ": " + mysql_error(other_));
                return;
            }
        }
    }

    void windowShown(Window& w, bool modal) override {
        // Comes before the scripted handler, whose clicks would start the next steps of the
        // operation; this way the locks are tried at the moment the window appears.
        otherHostWrites("window " + w.formName());
        observer.windowShown(w, modal);
    }
    // Every question is confirmed.
    std::optional<int> messageBox(const forms::MessageBoxInfo& box) override {
        // Boxes are answered here and do not reach the scripted observer. A box with just an OK
        // button gets OK; the others get Yes, so that operations asking for confirmation go on to
        // write.
        otherHostWrites("box \"" + box.text + "\"");
        return box.buttons == forms::Buttons::Ok ? forms::IDOK : forms::IDYES;
    }
    std::optional<std::string> dialog(std::string_view name, std::string_view detail) override {
        otherHostWrites("dialog " + std::string(name));
        // Only the choice of recipients is answered here: departments when the detail speaks of
        // 部门, otherwise employee 0003. The other dialogs keep their scripted answers.
        if (name != "添加人员") return observer.dialog(name, detail);
        return std::string(detail.find("部门") != std::string_view::npos ? "2," : "0003,");
    }

    int asked_ = 0;
    std::vector<std::string> kept_;
    st_mysql* other_ = nullptr;
    // The connection is given as a function because this member is built with the fixture, before
    // SetUp has run.
    testing_support::OutsideTransactions guarded_{*this, [] { return moduleConnection(); }};
};

// Opens the management window with its first task selected, which is task 1 as the only one
// seeded, runs act on it and closes it unless the action already did.
void inManagement(headless::ScriptedObserver& o, std::function<void(Window&)> act) {
    o.onWindow("下发任务管理", [act](Window& w) {
        selectRow(w, "超级列表框_列表", 0);
        act(w);
        if (!w.destroyed()) headless::closeBox(w);
    });
    issuing::显示下发任务管理();
}

// The mode and the task are set in the module's state before the window opens. The handler runs
// fill first, then sets both dates and sends; the same button serves for changing a task and for
// publishing a new one.
void inEditor(headless::ScriptedObserver& o, module::EditMode mode, std::function<void(Window&)> fill) {
    module::state().编辑模式 = mode;
    module::state().待修改任务编号 = 1;
    o.onWindow("任务编辑", [fill](Window& w) {
        fill(w);
        // The start date is the seeded one, while the end moves from 5 February to 1 March, so an
        // update changes the task row even apart from its title.
        headless::pickDate(w, "日期框_生效日期", {2030, 1, 15});
        headless::pickDate(w, "日期框_终止日期", {2030, 3, 1});
        click(w, "超级按钮_修改发送");
        if (!w.destroyed()) headless::closeBox(w);
    });
    issuing::显示任务编辑();
}

// The state given here is what the module believes, not what the database holds. The two differ
// for the task terminated meanwhile: the row says 被终止, the module still 未接受, and the row must win.
void review(headless::ScriptedObserver& o, const char* state) {
    module::state().当前任务编号 = 1;
    module::state().当前任务状态 = state;
    o.onWindow("任务查阅", [](Window& w) {
        click(w, "超级按钮_接受");
        if (!w.destroyed()) headless::closeBox(w);
    });
    reading::显示任务查阅();
}

// Writes a new letter from the signed-in employee to 0001 about assignment 1. Type and button
// decide the outcome: a completion request that is sent moves the assignment to 待审核, a saved
// report leaves it at 未完成.
void sendLetter(headless::ScriptedObserver& o, const char* type, const char* button) {
    auto& s = module::state();
    s.当前信件类型 = type;
    s.信件窗口模式 = module::LetterMode::newLetter;
    s.当前信件接收人 = "0001";
    s.当前信件任务编号 = "1";
    o.onWindow("任务信件", [button](Window& w) {
        headless::type(w, "编辑框_标题", "完成了");
        headless::type(w, "编辑框_内容", "请审核");
        click(w, button);
        if (!w.destroyed()) headless::closeBox(w);
    });
    reading::显示任务信件();
}

const std::vector<Operation>& operations() {
    static const std::vector<Operation> table = {
        {"accept", "未接受", "0002", [](auto& o) { review(o, "未接受"); }, "未完成"},
        {"accept a task terminated meanwhile", "被终止", "0002", [](auto& o) { review(o, "未接受"); },
         "被终止"},
        {"open an unread task", "未阅读", "0002",
         [](auto& o) {
             // Nothing is clicked in this window: opening it is itself the operation that writes,
             // and it turns 未阅读 into 未接受.
             module::state().当前任务编号 = 1;
             module::state().当前任务状态 = "未阅读";
             o.onWindow("任务查阅", [](Window& w) { headless::closeBox(w); });
             reading::显示任务查阅();
         },
         "未接受"},
        {"approve", "待审核", "0001",
         [](auto& o) {
             inManagement(o, [](Window& w) {
                 selectRow(w, "超级列表框_审批", 0);
                 click(w, "超级按钮_审批");
             });
         },
         "已完成"},
        {"approve what is not asked for", "未完成", "0001",
         [](auto& o) {
             // The same clicks as for an approval, but the assignment is not waiting for one, so
             // its state has to stay 未完成.
             inManagement(o, [](Window& w) {
                 selectRow(w, "超级列表框_审批", 0);
                 click(w, "超级按钮_审批");
             });
         },
         "未完成"},
        {"terminate", "未完成", "0001",
         [](auto& o) {
             inManagement(o, [](Window& w) {
                 selectRow(w, "超级列表框_审批", 0);
                 click(w, "超级按钮_终止");
             });
         },
         "被终止"},
        {"terminate the ticked recipients", "未完成", "0001",
         [](auto& o) {
             inManagement(o, [](Window& w) {
                 // Both assignments are ticked, so one click terminates several; the check
                 // afterwards looks at assignment 1.
                 headless::checkRow(w, "超级列表框_审批", 0, true);
                 headless::checkRow(w, "超级列表框_审批", 1, true);
                 click(w, "超级按钮_终止");
             });
         },
         "被终止"},
        {"delete", "未完成", "0001",
         [](auto& o) { inManagement(o, [](Window& w) { click(w, "超级按钮_删除"); }); }, ""},
        {"send a completion request", "未完成", "0002",
         [](auto& o) { sendLetter(o, "完成申请", "超级按钮_发送"); }, "待审核"},
        {"save a draft", "未完成", "0002", [](auto& o) { sendLetter(o, "任务汇报", "超级按钮_保存"); },
         "未完成"},
        {"update", "未完成", "0001",
         [](auto& o) {
             inEditor(o, module::EditMode::modify,
                      [](Window& w) { headless::type(w, "编辑框_任务标题", "月报（改）"); });
         },
         "未完成"},
        {"publish", "未完成", "0001",
         [](auto& o) {
             // The click on 添加职工 leads to the 添加人员 dialog, which this fixture answers with 0003.
             // The new task has assignments of its own, so assignment 1 stays as seeded.
             inEditor(o, module::EditMode::newTask, [](Window& w) {
                 click(w, "超级按钮_添加职工");
                 headless::type(w, "编辑框_任务标题", "新任务");
                 headless::type(w, "编辑框_任务内容", "内容");
             });
         },
         "未完成"},
    };
    return table;
}

TEST_F(LocksWhileAsking, NoOtherHostWaitsWhileTheModuleAsksOrTells) {
    for (const Operation& op : operations()) {
        SCOPED_TRACE(op.name);
        // Every operation starts from freshly seeded tables, so its outcome does not depend on the
        // rows before it in the table.
        db->emptyTaskTables();
        db->exec(seed(op.state));
        signIn(op.employee);
        // Set back after seeding and signing in, so that the counts belong to this operation
        // alone.
        asked_ = 0;
        kept_.clear();
        op.act(observer);
        observer.finish();
        for (const auto& f : observer.takeFailures())
            ADD_FAILURE() << f;
        const std::string state = db->scalar("SELECT 任务状态 FROM zg_rwsp WHERE 编号 = 1");
        // An operation that failed early would hold no locks and pass unnoticed, so its effect on
        // the data is checked as well.
        EXPECT_EQ(state, op.stateAfter.empty() ? "<none>" : op.stateAfter) << "the operation did its work";
        // Guards against an empty success: with no question asked, no lock would have been tried
        // either.
        EXPECT_GE(asked_, 1) << "the window at least";
        for (const auto& k : kept_)
            ADD_FAILURE() << "the other host was kept waiting at " << k;
        std::printf("boxes | %-36s | shown %2d | other host kept waiting %zu\n", op.name, asked_,
                    kept_.size());
    }
}

} // namespace
