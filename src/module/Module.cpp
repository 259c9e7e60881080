#include "module/Module.h"

#include "issuing/IssuedTaskController.h"
#include "issuing/TaskEditorController.h"
#include "module/Entry.h"
#include "module/State.h"
#include "printing/PrintList.h"
#include "reading/LetterController.h"
#include "reading/TaskReviewController.h"
#include "taskcentre/Pager.h"
#include "taskcentre/TaskCentreController.h"

namespace module {

namespace {
Controllers& theControllers() {
    static Controllers c;
    return c;
}
bool isLoaded = false;
} // namespace

Controllers& controllers() {
    return theControllers();
}

bool loaded() {
    return isLoaded;
}

void load() {
    if (isLoaded) return;
    Controllers& c = theControllers();
    c.任务中心 = std::make_shared<taskcentre::任务中心控制器>();
    c.分页助手.clear();
    c.任务信件 = std::make_shared<reading::任务信件控制器>();
    c.下发任务管理 = std::make_shared<issuing::下发任务管理控制器>();
    c.任务查阅 = std::make_shared<reading::任务查阅控制器>();
    c.任务编辑 = std::make_shared<issuing::任务编辑控制器>();
    isLoaded = true;
}

void unload() {
    if (!isLoaded) return;
    // The print module's windows and watcher outlive no module: close them while the backend is here.
    if (forms::hasBackend()) printing::unload();
    Controllers& c = theControllers();
    State& s = state();
    s.当前职工编号.clear();
    s.当前菜单编号.clear();
    c.任务中心.reset();
    c.分页助手.clear();
    s.当前权限.clear();
    releaseReturnedTexts();
    c.任务信件.reset();
    c.下发任务管理.reset();
    c.任务查阅.reset();
    c.任务编辑.reset();
    isLoaded = false;
}

} // namespace module
