// The management window's additions: overdue rows, decisions on ticked recipients, an assignment's
// history and the lists' export, on the headless backend with the real stand-in services.
#include "issuing/IssuingFixture.h"

#include "forms/Dialogs.h"
#include "platform/ui/headless/Headless.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace issuing_tests;
using forms::IDOK;
using forms::IDYES;

constexpr const char* 列表 = "超级列表框_列表";
constexpr const char* 审批 = "超级列表框_审批";
constexpr forms::Color warning = forms::rgb(0xC0, 0, 0);

class Management : public Issuing {
  protected:
    static std::vector<std::string> rowsOf(forms::Window& w) {
        auto& view = w.get<forms::ListView>(审批);
        std::vector<std::string> rows;
        for (int row = 0; row < view.rowCount(); ++row)
            rows.push_back(view.cell(row, 0) + "|" + view.cell(row, 1));
        return rows;
    }
    static std::vector<std::optional<forms::Color>> colours(forms::Window& w, const char* list) {
        auto& view = w.get<forms::ListView>(list);
        std::vector<std::optional<forms::Color>> out;
        for (int row = 0; row < view.rowCount(); ++row)
            out.push_back(view.rowTextColor(row));
        return out;
    }
};

TEST_F(Management, OverdueTasksAndTheirOpenRecipientsAreDrawnInTheWarningColour) {
    using Colours = std::vector<std::optional<forms::Color>>;
    task("过期未完", "", ",0002,0003,", {{"0002", "未完成"}, {"0003", "已完成"}}, "0001", "2020-1-5");
    task("过期全完", "", ",0002,", {{"0002", "已拒绝"}}, "0001", "2020-1-5");
    task("未到期", "", ",0002,", {{"0002", "未完成"}}, "0001", "2999-12-31");
    task("无终止日期", "", ",0002,", {{"0002", "未阅读"}}, "0001", "");
    task("过期无人", "", "", {}, "0001", "2020-1-5");
    openManagement([&](forms::Window& w) {
        EXPECT_EQ(colours(w, 列表), (Colours{warning, {}, {}, {}, {}}));
        headless::selectRow(w, 列表, 0);
        EXPECT_EQ(colours(w, 审批), (Colours{warning, {}})) << "a final state is never overdue";
        headless::selectRow(w, 列表, 2);
        EXPECT_EQ(colours(w, 审批), (Colours{{}}));
        headless::closeBox(w);
    });
    db->exec("INSERT INTO suite_configuration (config_group, config_key, value) VALUES ('009', '逾期颜色', ' "
             "#0000FF ')");
    openManagement([&](forms::Window& w) {
        EXPECT_EQ(colours(w, 列表)[0], forms::rgb(0, 0, 0xFF)) << "the configured colour";
        headless::closeBox(w);
    });
}

TEST_F(Management, TickedRecipientsAreDecidedTogetherAndEachRefusalSaysWhy) {
    const long long t =
        task("甲", "", ",0002,0003,0004,0005,",
             {{"0002", "待审核"}, {"0003", "未完成"}, {"0004", "已完成"}, {"0005", "拒绝中"}});
    const long long waiting = assignment(t, "0002"), working = assignment(t, "0003"),
                    done = assignment(t, "0004"), refusing = assignment(t, "0005");
    // The recipient of 0005 withdraws meanwhile: his row changes between the read and the update.
    suite::Services& s = suite::services();
    auto execute = s.执行语句;
    s.执行语句 = [&](HostInt conn, const std::string& sql) {
        if (sql.find("编号 = " + std::to_string(refusing)) != std::string::npos)
            runElsewhere("UPDATE zg_rwsp SET 任务状态 = '未接受' WHERE 编号 = " + std::to_string(refusing));
        return execute(conn, sql);
    };
    observer.answerNext(IDYES, "确定审核通过该接收人的申请吗？\n（选中的 4 人）");
    observer.answerNext(IDOK,
                        "操作失败：审核通过已执行 1 人，未执行 3 人：\n李四：没有待审批的申请（未完成）\n"
                        "赵六：已是最终状态（已完成）\n周七：状态已被改变");
    openManagement([&](forms::Window& w) {
        headless::selectRow(w, 列表, 0);
        for (int row = 0; row < 4; ++row)
            headless::checkRow(w, 审批, row, true);
        headless::click(w, "超级按钮_审批");
        EXPECT_EQ(rowsOf(w),
                  (std::vector<std::string>{"王芳|已完成", "李四|未完成", "赵六|已完成", "周七|未接受"}))
            << "reloaded, without ticks";
        EXPECT_FALSE(w.get<forms::ListView>(审批).rowChecked(0));
        headless::closeBox(w);
    });
    EXPECT_EQ(stateOf(waiting), "已完成");
    EXPECT_EQ(stateOf(working), "未完成");
    EXPECT_EQ(stateOf(done), "已完成");
    EXPECT_EQ(stateOf(refusing), "未接受") << "the recipient's change stands";
    EXPECT_EQ(
        column("SELECT operation FROM suite_operation_log WHERE logged_statement LIKE '%SET 任务状态%'"),
        std::vector<std::string>{"00003"})
        << "only the decision made is logged";
    // The single decision's question once, and the suite's failure message: none of each decision.
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown.front().first, "001_007_00003");
    EXPECT_EQ(shown.back().first, "001_1000_00025");
}

TEST_F(Management, TerminationOfTickedRowsAsksOnceAndDeclinedChangesNothing) {
    const long long t = task("甲", "", ",0002,0003,", {{"0002", "未阅读"}, {"0003", "被终止"}});
    observer.answerNext(forms::IDNO, "确定终止该接收人的任务吗？\n（选中的 2 人）");
    observer.answerNext(IDYES, "确定终止该接收人的任务吗？\n（选中的 2 人）");
    observer.answerNext(IDOK, "操作失败：任务终止已执行 1 人，未执行 1 人：\n李四：已是最终状态（被终止）");
    openManagement([&](forms::Window& w) {
        headless::selectRow(w, 列表, 0);
        headless::checkRow(w, 审批, 0, true);
        headless::checkRow(w, 审批, 1, true);
        headless::click(w, "超级按钮_终止");
        EXPECT_EQ(stateOf(assignment(t, "0002")), "未阅读");
        headless::click(w, "超级按钮_终止");
        headless::closeBox(w);
    });
    EXPECT_EQ(stateOf(assignment(t, "0002")), "被终止");
}

TEST_F(Management, TheHistoryListsPublicationJournalAndLettersOfThatAssignmentOnly) {
    const long long t = task("甲", "", ",0002,", {{"0002", "待审核"}, {"0003", "未完成"}});
    const long long mine = assignment(t, "0002"), other = assignment(t, "0003");
    const std::string T = std::to_string(t), N = std::to_string(mine), O = std::to_string(other);
    // The journal of 0002 reading, requesting and being terminated by 0001, and of 0003 accepting,
    // which stays out; the suite's operation log is empty, as on a suite database it is not ours.
    db->exec("INSERT INTO zg_rwsp_journal (assignment_id, task_id, employee, state_before, state_after, "
             "changed_at, actor, cause) VALUES (" +
             N + ", " + T + ", '0002', '', '未阅读', '2030-01-05 09:00:00', '0001', 'published'), (" + N +
             ", " + T + ", '0002', '未阅读', '未接受', '2030-01-06 08:00:00', '0002', 'read'), (" + O + ", " +
             T + ", '0003', '未接受', '未完成', '2030-01-06 09:00:00', '0003', 'accepted'), (" + N + ", " +
             T + ", '0002', '未完成', '待审核', '2030-01-07 08:05:00', '0002', 'requested'), (" + N + ", " +
             T + ", '0002', '待审核', '被终止', '2030-01-08 10:00:00', '0001', 'terminated')");
    ASSERT_EQ(db->count("suite_operation_log"), 0);
    db->exec("INSERT INTO zg_rwxj (发送人编号, 接收人编号, 时间, 任务编号, 发布状态, 信件标题, 信件内容, "
             "信件类型) VALUES "
             "('0002', '0001', '2030-1-7 8:5:0', '" +
             N +
             "', '已发送', '完成申请：好了', '内容', '完成申请'), "
             "('0002', '0001', '2030-1-7 8:6:0', '" +
             N +
             "', '未发送', '草稿', '内容', '任务汇报'), "
             "('0003', '0001', '2030-1-7 8:7:0', '" +
             std::to_string(other) + "', '已发送', '任务汇报：别人', '内容', '任务汇报')");
    openManagement([&](forms::Window& w) {
        observer.answerDialog(std::string(headless::popupMenu), "查看任务历史");
        observer.onWindow("任务历史", [&](forms::Window& h) {
            EXPECT_EQ(h.control("透明标签_任务").text(), "任务：甲   接受人：王芳   当前状态：待审核");
            auto& list = h.get<forms::ListView>("超级列表框_历史");
            std::vector<std::string> rows;
            for (int row = 0; row < list.rowCount(); ++row)
                rows.push_back(list.cell(row, 0) + "|" + list.cell(row, 1) + "|" + list.cell(row, 2) + "|" +
                               list.cell(row, 3));
            EXPECT_EQ(rows, (std::vector<std::string>{
                                "2030-01-05 09:00:00|发布任务|甲|张三",
                                "2030-01-06 08:00:00|阅读任务|状态改为未接受|王芳",
                                "2030-01-07 08:05:00|申请完成|状态改为待审核|王芳",
                                "2030-01-07 08:05:00|完成申请|完成申请：好了|王芳",
                                "2030-01-08 10:00:00|任务终止|状态改为被终止|张三",
                            }));
            headless::click(h, "超级按钮_关闭");
        });
        headless::selectRow(w, 列表, 0);
        headless::rightClick(w, 审批, 0);
        headless::closeBox(w);
    });
}

TEST_F(Management, ListsExportAsShownWithTheirColumns) {
    task("甲, \"乙\"", "", ",0002,", {{"0002", "待审核"}}, "0001", "");
    const auto file = std::filesystem::temp_directory_path() / ("management-" + std::to_string(::getpid()));
    observer.answerDialog(std::string(headless::popupMenu), "导出为 CSV 文件…");
    observer.answerDialog(std::string(headless::saveFileDialog), file.string());
    observer.answerNext(IDOK, "已导出 1 行：" + file.string() + ".csv");
    openManagement([&](forms::Window& w) {
        headless::rightClick(w, 列表, 0);
        headless::closeBox(w);
    });
    std::ifstream in(file.string() + ".csv", std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), "\xEF\xBB\xBF任务标题,创建时间,生效日期,终止日期,发送部门,发送职工\r\n"
                             "\"甲, \"\"乙\"\"\",2030-1-5 9:0:0,2030-1-5,未定义,,\"王芳,\"\r\n");
    std::filesystem::remove(file.string() + ".csv");
}

// Failures that the suite's message service has a code for say so through it, with what failed as the
// extra text: an export that cannot be written, the history of an assignment gone meanwhile.
TEST_F(Management, AFailedExportAndAGoneAssignmentSpeakThroughTheSuitesMessages) {
    const long long t = task("甲", "", ",0002,", {{"0002", "待审核"}}, "0001", "");
    observer.answerDialog(std::string(headless::popupMenu), "导出为 CSV 文件…");
    observer.answerDialog(std::string(headless::saveFileDialog), "/nonexistent-folder/tasks");
    observer.answerDialog(std::string(headless::popupMenu), "查看任务历史");
    observer.answerNext(IDOK, "操作失败：未能导出：");
    observer.answerNext(IDOK, "读取任务信息失败！\n该任务分配已不存在。");
    openManagement([&](forms::Window& w) {
        headless::rightClick(w, 列表, 0);
        headless::selectRow(w, 列表, 0);
        db->exec("DELETE FROM zg_rwsp WHERE 编号 = " + std::to_string(assignment(t, "0002")));
        headless::rightClick(w, 审批, 0);
        headless::closeBox(w);
    });
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].first, "001_1000_00025");
    EXPECT_TRUE(shown[0].second.starts_with("未能导出：")) << shown[0].second;
    EXPECT_EQ(shown[1], (std::pair<std::string, std::string>{"001_007_00001", "该任务分配已不存在。"}));
}

} // namespace
