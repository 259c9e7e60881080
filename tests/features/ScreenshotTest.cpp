// Pictures of the additions drawn by the Qt backend on the offscreen platform, saved in
// build/screenshots for a look by eye: overdue rows, the question and result of a decision on ticked
// recipients, and an assignment's history.
#include "issuing/IssuedTaskController.h"
#include "issuing/IssuedTaskWindow.h"
#include "base/Module.h"
#include "base/State.h"
#include "suite/Suite.h"
#include "support/Screenshots.h"
#include "support/TestDatabase.h"

#include "qt/QtBackend.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

std::filesystem::path pictureFile(const std::string& name) {
    const auto file = testing_support::screenshotDirectory() / (name + ".png");
    std::filesystem::remove(file);
    return file;
}

// Runs the script of each window as it is shown. Message boxes are drawn by the backend itself:
// once shown, each is pictured under the next name queued and confirmed with its default button.
class Camera : public forms::Observer {
  public:
    using Script = std::function<void(forms::Window&)>;
    void onWindow(std::string key, Script script) { windows_.push_back({std::move(key), std::move(script)}); }
    void pictureNextBox(std::string name) { boxes_.push_back(std::move(name)); }
    void windowShown(forms::Window& w, bool) override {
        if (windows_.empty() ||
            (windows_.front().first != w.text() && windows_.front().first != w.formName())) {
            ADD_FAILURE() << "unexpected window " << w.text();
            w.destroy();
            return;
        }
        Script script = std::move(windows_.front().second);
        windows_.pop_front();
        script(w);
    }
    std::optional<int> messageBox(const forms::MessageBoxInfo& info) override {
        if (boxes_.empty()) return forms::IDOK;
        const auto file = pictureFile(boxes_.front());
        boxes_.pop_front();
        QTimer::singleShot(0, [file, text = info.text] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                ADD_FAILURE() << "no message box shown for " << text;
                return;
            }
            EXPECT_TRUE(box->grab().save(QString::fromStdString(file.string())));
            box->defaultButton()->click();
        });
        return std::nullopt;
    }
    std::optional<std::string> dialog(std::string_view name, std::string_view) override {
        return name == "popup menu" ? std::optional<std::string>("查看任务历史") : std::nullopt;
    }
    bool done() const { return windows_.empty() && boxes_.empty(); }

  private:
    std::deque<std::pair<std::string, Script>> windows_;
    std::deque<std::string> boxes_;
};

void picture(forms::Window& w, const std::string& name) {
    forms::backend().processEvents();
    EXPECT_TRUE(forms::backend().grab(w, pictureFile(name).string())) << name;
}

TEST(FeatureScreenshots, OverdueRowsTickedDecisionAndHistory) {
    testing_support::TestDatabase db;
    db.load("db/demo_data.sql");
    db.load("db/suite_demo.sql");
    int argc = 1;
    char name[] = "test_features";
    char* argv[] = {name, nullptr};
    forms::installBackend(makeQtBackend(argc, argv));
    Camera camera;
    forms::backend().setObserver(&camera);
    suite::resetServices();
    module::state() = module::State();
    module::load();
    module::state().数据库句柄 = db.handle();
    module::state().当前职工编号 = "0001";
    module::state().当前菜单编号 = "0701";

    camera.onWindow("下发任务管理", [&](forms::Window& w) {
        auto& tasks = w.get<forms::ListView>("超级列表框_列表");
        tasks.setCurrentRow(1);
        module::controllers().下发任务管理->切换任务();
        auto& progress = w.get<forms::ListView>("超级列表框_审批");
        for (int row = 0; row < progress.rowCount(); ++row)
            progress.setRowChecked(row, true);
        picture(w, "features_overdue_and_ticked");
        camera.pictureNextBox("features_bulk_question");
        camera.pictureNextBox("features_bulk_result");
        w.get<forms::ImageButton>("超级按钮_审批").onClick();
        picture(w, "features_after_bulk");
        progress.setCurrentRow(1);
        progress.onRightClick();
        w.destroy();
    });
    camera.onWindow("任务历史", [&](forms::Window& h) {
        picture(h, "features_history");
        h.destroy();
    });
    issuing::显示下发任务管理();
    EXPECT_TRUE(camera.done()) << "a window or message box expected was not shown";

    module::unload();
    module::state() = module::State();
    forms::backend().setObserver(nullptr);
    forms::removeBackend();
}

} // namespace
