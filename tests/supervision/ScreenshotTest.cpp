// Pictures of the supervisor's windows drawn by the Qt backend on the offscreen platform, on the demo's
// data, saved in build/screenshots for a look by eye beside the Win32 ones of the picture scenario.
#include "support/Screenshots.h"
#include "support/TestDatabase.h"

#include "base/Module.h"
#include "base/State.h"
#include "qt/QtBackend.h"
#include "suite/Suite.h"
#include "supervision/ProgressWindow.h"
#include "supervision/StatisticsWindow.h"

#include <gtest/gtest.h>

namespace {

// Pictures each window as it is shown, then closes it, or hands it to the next step.
class Camera : public forms::Observer {
  public:
    std::function<void(forms::Window&)> onShown;
    void windowShown(forms::Window& w, bool) override { onShown(w); }
    std::optional<int> messageBox(const forms::MessageBoxInfo&) override { return forms::IDOK; }
    std::optional<std::string> dialog(std::string_view, std::string_view) override { return std::string(); }
};

void picture(forms::Window& w, const std::string& name) {
    forms::backend().processEvents();
    const auto file = testing_support::screenshotDirectory() / (name + ".png");
    std::filesystem::remove(file);
    EXPECT_TRUE(forms::backend().grab(w, file.string())) << name;
    EXPECT_GT(std::filesystem::file_size(file), 2000u) << name;
}

TEST(SupervisionScreenshots, ProgressUrgeAndStatisticsOfTheDemo) {
    testing_support::TestDatabase db;
    db.load("db/demo_data.sql");
    db.load("db/suite_demo.sql");
    int argc = 1;
    char name[] = "test_supervision";
    char* argv[] = {name, nullptr};
    forms::installBackend(makeQtBackend(argc, argv));
    Camera camera;
    forms::backend().setObserver(&camera);
    forms::backend().fixToday({2025, 4, 1});
    suite::resetServices();
    module::state() = module::State();
    module::load();
    module::state().数据库句柄 = db.handle();
    module::state().当前职工编号 = "0001";
    module::state().当前菜单编号 = "0701";
    std::vector<std::string> shown;
    camera.onShown = [&](forms::Window& w) {
        shown.push_back(w.formName());
        if (w.formName() == "接受人进度") {
            auto& list = w.get<forms::ListView>("超级列表框_进度");
            for (int row = 0; row < list.rowCount(); ++row)
                if (list.itemValue(row) == 12) list.setRowChecked(row, true);
            picture(w, "supervision_progress");
            auto& urge = w.get<forms::Button>("超级按钮_催办");
            urge.onClick();
        } else if (w.formName() == "催办") {
            w.control("编辑框_说明").setText("请于本周五前提交推广方案的第一稿。");
            picture(w, "supervision_urge");
        } else {
            picture(w, "supervision_statistics");
        }
        w.destroy();
    };
    supervision::显示接受人进度(3);
    supervision::显示督办统计();
    EXPECT_EQ(shown, (std::vector<std::string>{"接受人进度", "催办", "督办统计"}));
    module::unload();
    module::state() = module::State();
    forms::backend().setObserver(nullptr);
    forms::removeBackend();
}

} // namespace
