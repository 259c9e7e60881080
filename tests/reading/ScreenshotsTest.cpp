// Pictures of the review window in two states and of the letter window in each mode, drawn by the Qt
// backend on the offscreen platform, for a look by eye. They are saved under
// build/screenshots/reading.
#include "support/Screenshots.h"
#include "base/Module.h"
#include "base/State.h"
#include "qt/QtBackend.h"
#include "reading/LetterWindow.h"
#include "reading/TaskReviewWindow.h"
#include "support/TestDatabase.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Saves a picture of each modal window as it is shown, then closes it.
class Photographer : public forms::Observer {
  public:
    explicit Photographer(std::filesystem::path directory) : directory_(std::move(directory)) {}
    void next(std::string name) { name_ = std::move(name); }
    std::vector<std::string> saved;

    void windowShown(forms::Window& w, bool) override {
        forms::backend().processEvents();
        const std::string file = (directory_ / (name_ + ".png")).string();
        if (forms::backend().grab(w, file)) saved.push_back(file);
        w.destroy();
    }
    std::optional<int> messageBox(const forms::MessageBoxInfo&) override { return forms::IDOK; }
    std::optional<std::string> dialog(std::string_view, std::string_view) override { return std::string(); }

  private:
    std::filesystem::path directory_;
    std::string name_;
};

TEST(ReadingScreenshots, ReviewWindowInTwoStatesAndLetterWindowInEachMode) {
    testing_support::TestDatabase db;
    db.load("db/suite_demo.sql");
    db.exec(
        "INSERT INTO zg_rwnr (id, 发送人编号, 接收人编号, 创建时间, 发布时间, 生效日期, 终止日期, 任务标题, "
        "任务内容) "
        "VALUES (1, '0001', ',0002,', '2024-3-1 8:0:0', '2024-3-1 8:0:0', '2024-3-1', '2024-3-31', "
        "'月度报告', "
        "'每月五日前提交上月工作报告，附数据表。'), (2, '0001', ',0002,', '2024-3-4 9:30:0', '2024-3-4 "
        "9:30:0', "
        "'2024-3-4', '2024-4-30', '设备巡检', '巡检二号车间全部设备并记录。');"
        "INSERT INTO zg_rwsp (编号, 职工编号, 任务编号, 是否查看, 任务状态) VALUES (1, '0002', '1', '真', "
        "'未接受'), "
        "(2, '0002', '2', '真', '待审核');"
        "INSERT INTO zg_rwxj (编号, 发送人编号, 接收人编号, 时间, 任务编号, 发布状态, 信件标题, 信件内容, "
        "信件类型) "
        "VALUES (1, '0002', '0001', '2024-3-5 10:2:3', '2', '已发送', '完成申请：巡检完毕', '记录已上传。', "
        "'完成申请'), (2, '0002', '0001', '2024-3-5 9:0:0', '2', '未发送', '巡检进度', '已完成一半。', "
        "'任务汇报'), "
        "(3, '0001', '0002', '2024-3-6 8:0:0', '2', '已发送', '汇报回复：收到', '请补充照片。', '汇报回复')");

    static int argc = 1;
    static char name[] = "test_reading";
    static char* argv[] = {name, nullptr};
    forms::installBackend(makeQtBackend(argc, argv));
    const auto directory = testing_support::screenshotDirectory() / "reading";
    std::filesystem::create_directories(directory);
    Photographer photographer(directory);
    forms::backend().setObserver(&photographer);
    module::load();
    auto& s = module::state();
    s.数据库句柄 = db.handle();
    s.当前职工编号 = "0002";
    s.当前菜单编号 = "0701";

    for (const auto& [task, state, picture] : {std::tuple{1, "未接受", "review-not-accepted"},
                                               std::tuple{2, "待审核", "review-awaiting-review"}}) {
        s.当前任务编号 = task;
        s.当前任务状态 = state;
        photographer.next(picture);
        reading::显示任务查阅();
    }
    for (const auto& [letter, mode, picture] :
         {std::tuple{1, module::LetterMode::sent, "letter-1-sent"},
          std::tuple{2, module::LetterMode::drafts, "letter-2-draft"},
          std::tuple{3, module::LetterMode::received, "letter-3-received"}}) {
        s.当前信件编号 = letter;
        s.信件窗口模式 = mode;
        photographer.next(picture);
        reading::显示任务信件();
    }
    s.当前信件类型 = "任务汇报";
    s.信件窗口模式 = module::LetterMode::newLetter;
    s.当前信件接收人 = "0001";
    s.当前信件任务编号 = "2";
    photographer.next("letter-4-new-report");
    reading::显示任务信件();

    module::unload();
    module::state() = module::State();
    forms::backend().setObserver(nullptr);
    forms::removeBackend();
    for (const auto& file : photographer.saved)
        std::cout << "saved " << file << "\n";
    EXPECT_EQ(photographer.saved.size(), 6u);
}

} // namespace
