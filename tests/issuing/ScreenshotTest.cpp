// Pictures of the issuing windows and the picker drawn by the Qt backend on the offscreen platform,
// saved in build/screenshots for a look by eye.
#include "IssuingFixture.h"
#include "support/Screenshots.h"

#include "qt/QtBackend.h"

#include <deque>
#include <filesystem>
#include <functional>

namespace {

using namespace issuing_tests;

std::filesystem::path screenshotDir() {
    return testing_support::screenshotDirectory();
}

// Runs the script queued for each window as it is shown; the script pictures and closes it.
// Message boxes are confirmed; the picker is left to its own dialog.
class Photographer : public forms::Observer {
  public:
    using Script = std::function<void(forms::Window&)>;
    void onWindow(std::string key, Script script) { scripts_.push_back({std::move(key), std::move(script)}); }
    void windowShown(forms::Window& w, bool) override {
        if (scripts_.empty() ||
            (scripts_.front().first != w.text() && scripts_.front().first != w.formName())) {
            ADD_FAILURE() << "unexpected window " << w.text();
            w.destroy();
            return;
        }
        Script script = std::move(scripts_.front().second);
        scripts_.pop_front();
        script(w);
    }
    std::optional<int> messageBox(const forms::MessageBoxInfo&) override { return forms::IDOK; }
    std::optional<std::string> dialog(std::string_view, std::string_view) override { return std::nullopt; }
    bool done() const { return scripts_.empty(); }

  private:
    std::deque<std::pair<std::string, Script>> scripts_;
};

class Screenshots : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(screenshotDir());
        db = std::make_unique<testing_support::TestDatabase>();
        db->load("db/suite_demo.sql");
        db->exec(company);
        forms::installBackend(makeQtBackend(argc_, argv_));
        forms::backend().setObserver(&camera);
        suite::resetServices();
        module::state() = module::State();
        module::load();
        module::state().数据库句柄 = db->handle();
        module::state().当前职工编号 = "0001";
        module::state().当前菜单编号 = "0701";
    }
    void TearDown() override {
        EXPECT_TRUE(camera.done()) << "a window expected was not shown";
        module::unload();
        module::state() = module::State();
        forms::backend().setObserver(nullptr);
        forms::removeBackend();
        db.reset();
    }

    void picture(forms::Window& w, const std::string& name) {
        forms::backend().processEvents();
        const auto file = screenshotDir() / (name + ".png");
        std::filesystem::remove(file);
        EXPECT_TRUE(forms::backend().grab(w, file.string())) << name;
    }

    std::unique_ptr<testing_support::TestDatabase> db;
    Photographer camera;

  private:
    int argc_ = 1;
    char name_[16] = "test_issuing";
    char* argv_[2] = {name_, nullptr};
};

void clickButton(forms::Window& w, const char* name) {
    auto& button = w.get<forms::Button>(name);
    if (button.onClick) button.onClick();
}

TEST_F(Screenshots, ManagementWindowEditorInBothModesAndThePickers) {
    db->exec("INSERT INTO zg_rwnr (id, 发送人编号, 接收部门编号, 接收人编号, 创建时间, 发布时间, 生效日期, "
             "终止日期, 任务标题, "
             "任务内容) VALUES "
             "(1, '0001', ',0301,', ',0004,', '2030-1-5 9:0:0', '2030-1-5 9:0:0', '2030-1-5', '2030-2-5', "
             "'季度销售报表', "
             "'请各位按时提交季度销售报表。'), "
             "(2, '0001', '', ',0002,0003,', '2030-1-8 14:2:0', '2030-1-8 14:2:0', '2030-1-8', '', "
             "'客户回访', '回访')");
    db->exec(
        "INSERT INTO zg_rwsp (职工编号, 任务编号, 是否查看, 任务状态) VALUES ('0002', '1', '真', '待审核'), "
        "('0003', '1', '真', '未完成'), ('0004', '1', '假', '未阅读')");

    camera.onWindow("下发任务管理", [&](forms::Window& w) {
        auto& list = w.get<forms::ListView>("超级列表框_列表");
        list.setCurrentRow(0);
        module::controllers().下发任务管理->切换任务();
        picture(w, "issuing_management");
        clickButton(w, "超级按钮_新建");
        clickButton(w, "超级按钮_修改");
        w.destroy();
    });
    camera.onWindow("发布新任务", [&](forms::Window& editor) {
        clickButton(editor, "超级按钮_添加部门");
        clickButton(editor, "超级按钮_添加部门");
        clickButton(editor, "超级按钮_添加职工");
        editor.control("编辑框_任务标题").setText("月度安全检查");
        editor.control("编辑框_任务内容").setText("请各部门于月底前完成安全检查并提交记录。");
        picture(editor, "issuing_editor_new");
        editor.destroy();
    });
    camera.onWindow("添加人员", [&](forms::Window& picker) {
        auto& tree = picker.get<forms::TreeView>("tree");
        for (int i = 0; i < tree.nodeCount(); ++i)
            if (tree.nodeText(tree.nodeAt(i)) == "销售部" || tree.nodeText(tree.nodeAt(i)) == "财务部")
                tree.setNodeChecked(tree.nodeAt(i), true);
        picture(picker, "issuing_picker_departments");
        clickButton(picker, "ok");
    });
    camera.onWindow("选择部门", [&](forms::Window& picker) {
        picture(picker, "issuing_picker_preselected");
        clickButton(picker, "cancel");
    });
    camera.onWindow("添加人员", [&](forms::Window& picker) {
        auto& people = picker.get<forms::ListView>("list");
        people.setRowChecked(1, true);
        people.setRowChecked(3, true);
        picture(picker, "issuing_picker_persons");
        clickButton(picker, "ok");
    });
    camera.onWindow("修改任务", [&](forms::Window& editor) {
        picture(editor, "issuing_editor_modify");
        editor.destroy();
    });
    issuing::显示下发任务管理();
}

} // namespace
