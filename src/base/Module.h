// The module's state objects: created at the first call of an export, released when the library is
// unloaded, both in the same order. Declared here for every window; module/Module.cpp, the only unit
// that knows every controller, makes and releases them.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace taskcentre {
class 任务中心控制器;
class ec_公共接口;
} // namespace taskcentre
namespace reading {
class 任务信件控制器;
class 任务查阅控制器;
} // namespace reading
namespace issuing {
class 下发任务管理控制器;
class 任务编辑控制器;
} // namespace issuing

namespace module {

class SkinFiles;
class TaskCentre;

// Shared pointers, so that a unit can hold the set without seeing every controller's class.
struct Controllers {
    std::shared_ptr<taskcentre::任务中心控制器> 任务中心;
    TaskCentre* 任务中心入口 = nullptr; // the same controller, as the windows below it see it
    std::vector<std::shared_ptr<taskcentre::ec_公共接口>> 分页助手;
    std::shared_ptr<reading::任务信件控制器> 任务信件;
    std::shared_ptr<issuing::下发任务管理控制器> 下发任务管理;
    std::shared_ptr<reading::任务查阅控制器> 任务查阅;
    std::shared_ptr<issuing::任务编辑控制器> 任务编辑;
};

// The texts that the two 系统接口 functions returned last; the module owns them.
struct ReturnedTexts {
    std::string 版本信息;
    std::string 接口信息;
};

// The module's state has one owner, made at the first use and released by unload() only: nothing of
// it is destroyed with the process's static objects, which may go before the library's unload runs.
//
// Creates the controllers in load order; a second call while loaded does nothing. The exports call
// it first, so the state is made at the host's first call and never inside the system's loader.
void load();
// Releases the controllers in the same order, then the module's texts. Inside the system's loader
// (a Windows DLL being freed) it must neither call another library nor destroy a window: the print
// windows are then left to the process, and the closed task centre window is given up unreleased.
enum class Unloading { normally, insideLoader };
void unload(Unloading = Unloading::normally);
bool loaded();
Controllers& controllers();
ReturnedTexts& returnedTexts();
SkinFiles& skinFiles();

} // namespace module
