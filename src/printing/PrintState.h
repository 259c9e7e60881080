// The print module's values: they live as long as the module is loaded.
#pragma once

#include "forms/Forms.h"

#include <memory>
#include <string>
#include <vector>

namespace printing {

class PrintSettingsController;
class PreviewHost;

struct PrintState {
    forms::Handle 待打印列表框 = 0; // the list view by handle: it may be gone by the time the report is built
    std::vector<std::string> 公式列表; // name, formula, name, formula …
    std::string 原列名;
    forms::Handle 预览窗口句柄 = 0;
    bool building = false; // 生成报表 is running: its message boxes let the watcher tick meanwhile

    std::unique_ptr<PrintSettingsController> settings; // 打印预览设置, while the module has one
    std::unique_ptr<PreviewHost> previewHost;          // 预览生成窗口 and its report objects
    std::unique_ptr<forms::Timer> 时钟1;               // the preview watcher

    PrintState();
    ~PrintState();
    // Lets the windows and the watcher go without destroying them, where the forms library may not be
    // called (inside the system's loader).
    void abandonWindows();
};

// The print module's values of the loaded module (module/Module.cpp owns them).
PrintState& state();

} // namespace printing
