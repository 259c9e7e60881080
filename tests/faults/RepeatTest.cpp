// The repeat after an unknown outcome: the COMMIT of a publication (or of a sent letter) is applied
// but its answer lost; the user, told that whether it was saved is unknown, reopens the module and
// does it again. He is asked first, with the time of the stored one, and a second copy is his choice.
#include "ClientProbes.h"
#include "ScriptedWindows.h"
#include "base/State.h"
#include "issuing/IssuingFixture.h"
#include "issuing/TaskEditorWindow.h"
#include "reading/LetterWindow.h"
#include "suite/Suite.h"
#include "support/ModuleHarness.h"

#include <functional>
#include <map>
#include <mysql.h>

namespace {

using forms::Window;

class Repeat : public testing_support::ModuleHarness, public fault_tests::ScriptedWindows {
  protected:
    void SetUp() override {
        ModuleHarness::SetUp();
        db->exec(issuing_tests::company);
        forms::backend().setObserver(this);
        suite::services().取服务器时间 = [](HostInt) { return std::string("2030-01-15 10:07:00"); };
    }
    void TearDown() override {
        probes::disarm();
        forms::backend().setObserver(&observer);
        for (st_mysql* c : connections_)
            mysql_close(c);
        ModuleHarness::TearDown();
    }

    // The question about a repeat is answered as the test says; every other box is acknowledged.
    std::optional<int> messageBox(const forms::MessageBoxInfo& box) override {
        boxes_.push_back(box.text);
        return box.text.find("仍要") != std::string::npos ? repeatAnswer_ : forms::IDOK;
    }
    std::optional<std::string> dialog(std::string_view name, std::string_view) override {
        return name == "添加人员" ? std::optional<std::string>("0003,") : std::nullopt;
    }

    // The module opened again on a new connection, as after restarting it.
    st_mysql* reopen(const std::string& employee) {
        connections_.push_back(db->openConnection());
        module::state() = module::State();
        module::state().数据库句柄 = reinterpret_cast<HostInt>(connections_.back());
        module::state().当前职工编号 = employee;
        module::state().当前菜单编号 = "0701";
        boxes_.clear();
        return connections_.back();
    }

    void publish() {
        module::state().编辑模式 = module::EditMode::newTask;
        scripts["任务编辑"] = [](Window& w) {
            headless::click(w, "超级按钮_添加职工");
            headless::type(w, "编辑框_任务标题", "季度总结");
            headless::type(w, "编辑框_任务内容", "请写季度总结");
            headless::pickDate(w, "日期框_生效日期", {2030, 1, 15});
            headless::pickDate(w, "日期框_终止日期", {2030, 3, 1});
            headless::click(w, "超级按钮_修改发送");
        };
        issuing::显示任务编辑();
    }

    void sendReport() {
        auto& s = module::state();
        s.当前信件类型 = "任务汇报";
        s.信件窗口模式 = module::LetterMode::newLetter;
        s.当前信件接收人 = "0001";
        s.当前信件任务编号 = "1";
        scripts["任务信件"] = [](Window& w) {
            headless::type(w, "编辑框_标题", "进度");
            headless::type(w, "编辑框_内容", "已完成一半");
            headless::click(w, "超级按钮_发送");
        };
        reading::显示任务信件();
    }

    bool saw(const char* part) const {
        return std::any_of(boxes_.begin(), boxes_.end(),
                           [&](const std::string& b) { return b.find(part) != std::string::npos; });
    }

    std::vector<std::string> boxes_;
    std::vector<st_mysql*> connections_;
    int repeatAnswer_ = forms::IDNO;
};

TEST_F(Repeat, APublicationWhoseAnswerWasLostIsAskedAboutBeforeItIsStoredAgain) {
    probes::arm(reopen("0001"), probes::Probe::lostCommitAnswer, 1);
    publish();
    ASSERT_TRUE(probes::struck());
    EXPECT_TRUE(saw("无法确定刚才的操作是否已经保存"));
    EXPECT_EQ(db->count("zg_rwnr"), 1);

    reopen("0001");
    publish();
    EXPECT_TRUE(saw("已于 10:07 发布过相同的任务，仍要发布吗？"));
    EXPECT_EQ(db->count("zg_rwnr"), 1);

    reopen("0001");
    repeatAnswer_ = forms::IDYES;
    publish();
    EXPECT_EQ(db->count("zg_rwnr"), 2);
    EXPECT_EQ(db->count("zg_rwsp"), 2);

    // Another title is no repeat.
    reopen("0001");
    db->exec("UPDATE zg_rwnr SET 任务标题 = '年度总结'");
    repeatAnswer_ = forms::IDNO;
    publish();
    EXPECT_FALSE(saw("仍要发布吗"));
    EXPECT_EQ(db->count("zg_rwnr"), 3);
}

TEST_F(Repeat, ALetterWhoseAnswerWasLostIsAskedAboutBeforeItIsSentAgain) {
    db->exec(
        "INSERT INTO zg_rwnr (id, 发送人编号, 接收部门编号, 接收人编号, 创建时间, 发布时间, 生效日期, "
        "终止日期, "
        "任务标题, 任务内容) VALUES (1, '0001', '', ',0002,', '2030-1-5 9:0:0', '2030-1-5 9:0:0', "
        "'2030-1-5', '2030-2-5', '月报', '写月报'); INSERT INTO zg_rwsp (编号, 职工编号, 任务编号, 是否查看, "
        "任务状态) VALUES (1, '0002', '1', '真', '未完成')");
    probes::arm(reopen("0002"), probes::Probe::lostCommitAnswer, 1);
    sendReport();
    ASSERT_TRUE(probes::struck());
    EXPECT_TRUE(saw("无法确定刚才的操作是否已经保存"));
    EXPECT_EQ(db->count("zg_rwxj"), 1);

    reopen("0002");
    sendReport();
    EXPECT_TRUE(saw("已于 10:07 发送过相同的信件，仍要发送吗？"));
    EXPECT_EQ(db->count("zg_rwxj"), 1);

    reopen("0002");
    repeatAnswer_ = forms::IDYES;
    sendReport();
    EXPECT_EQ(db->count("zg_rwxj"), 2);
}

} // namespace
