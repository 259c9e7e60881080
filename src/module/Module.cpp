#include "base/Module.h"

#include "base/SkinFiles.h"
#include "base/State.h"
#include "issuing/IssuedTaskController.h"
#include "issuing/RecipientSelection.h"
#include "issuing/TaskEditorController.h"
#include "module/Entry.h"
#include "printing/PrintList.h"
#include "printing/PrintState.h"
#include "reading/LetterController.h"
#include "reading/TaskReviewController.h"
#include "taskcentre/Pager.h"
#include "taskcentre/TaskCentreController.h"

namespace module {

namespace {

struct ModuleState {
    State values;
    Controllers controllers;
    ReturnedTexts texts;
    SkinFiles skin;
    issuing::RecipientSelection recipients;
    printing::PrintState printing;
    bool loaded = false;
};

// The one owner: a plain pointer, so that no static destructor releases the state behind unload's
// back at process exit.
ModuleState* current = nullptr;

ModuleState& instance() {
    if (!current) current = new ModuleState;
    return *current;
}

} // namespace

} // namespace module

issuing::RecipientSelection& issuing::recipientSelection() {
    return module::instance().recipients;
}

printing::PrintState& printing::state() {
    return module::instance().printing;
}

namespace module {

State& state() {
    return instance().values;
}

Controllers& controllers() {
    return instance().controllers;
}

ReturnedTexts& returnedTexts() {
    return instance().texts;
}

SkinFiles& skinFiles() {
    return instance().skin;
}

bool loaded() {
    return current && current->loaded;
}

void load() {
    ModuleState& m = instance();
    if (m.loaded) return;
    Controllers& c = m.controllers;
    c.任务中心 = std::make_shared<taskcentre::任务中心控制器>();
    c.任务中心入口 = c.任务中心.get();
    c.分页助手.clear();
    c.任务信件 = std::make_shared<reading::任务信件控制器>();
    c.下发任务管理 = std::make_shared<issuing::下发任务管理控制器>();
    c.任务查阅 = std::make_shared<reading::任务查阅控制器>();
    c.任务编辑 = std::make_shared<issuing::任务编辑控制器>();
    m.loaded = true;
}

void unload(Unloading how) {
    if (!current) return;
    ModuleState& m = *current;
    const bool insideLoader = how == Unloading::insideLoader;
    // The print module's windows and watcher outlive no module: close them while the backend is here.
    if (m.loaded && !insideLoader && forms::hasBackend()) printing::unload();
    if (insideLoader) m.printing.abandonWindows();
    Controllers& c = m.controllers;
    State& s = m.values;
    s.当前职工编号.clear();
    s.当前菜单编号.clear();
    if (c.任务中心 && insideLoader) c.任务中心->abandonWindow();
    c.任务中心入口 = nullptr;
    c.任务中心.reset();
    c.分页助手.clear();
    s.当前权限.clear();
    releaseReturnedTexts();
    c.任务信件.reset();
    c.下发任务管理.reset();
    c.任务查阅.reset();
    c.任务编辑.reset();
    delete current;
    current = nullptr;
}

} // namespace module
