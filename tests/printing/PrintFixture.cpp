#include "PrintFixture.h"

#include "printing/PrintSettingsController.h"
#include "printing/PrintState.h"

#include <cstdlib>
#include <unistd.h>

namespace printing_test {

namespace {
forms::FormSpec listForm(bool checkBoxes) {
    return {"列表窗口",
            "列表窗口",
            {0, 0, 640, 480},
            {{"列表",
              forms::Kind::ListView,
              "",
              {0, 0, 600, 400},
              "",
              checkBoxes ? unsigned(forms::CheckBoxes) : 0u}}};
}
} // namespace

PrintTest::PrintTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("print-test-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    registryFile = dir / "registry";
    ::setenv("TASK_REGISTRY_FILE", registryFile.c_str(), 1);
    listWindow_ = forms::backend().createWindow(listForm(false));
}

PrintTest::~PrintTest() {
    printing::unload();
    listWindow_.reset();
    printing::state().公式列表.clear();
    ::unsetenv("TASK_REGISTRY_FILE");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void PrintTest::fillList(const std::vector<Column>& columns,
                         const std::vector<std::vector<std::string>>& rows, bool checkBoxes) {
    listWindow_ = forms::backend().createWindow(listForm(checkBoxes));
    for (const auto& c : columns)
        list().addColumn(c.title, c.width);
    for (const auto& r : rows)
        list().addRow(r);
}

forms::Window& PrintTest::openSettings() {
    ui.script.onWindow("打印预览设置");
    printing::打印列表(list());
    return settings();
}

forms::Window& PrintTest::settings() {
    return printing::state().settings->window();
}

std::vector<std::string> PrintTest::messages() const {
    std::vector<std::string> texts;
    for (const auto& box : ui.script.messageBoxes())
        texts.push_back(box.text);
    return texts;
}

} // namespace printing_test
