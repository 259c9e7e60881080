// The module's state objects: created when the library is loaded, released when it is unloaded,
// both in the same order.
#pragma once

#include <memory>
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

// Shared pointers, so that a unit can hold the set without seeing every controller's class.
struct Controllers {
    std::shared_ptr<taskcentre::任务中心控制器> 任务中心;
    std::vector<std::shared_ptr<taskcentre::ec_公共接口>> 分页助手;
    std::shared_ptr<reading::任务信件控制器> 任务信件;
    std::shared_ptr<issuing::下发任务管理控制器> 下发任务管理;
    std::shared_ptr<reading::任务查阅控制器> 任务查阅;
    std::shared_ptr<issuing::任务编辑控制器> 任务编辑;
};

// Creates the controllers in load order; a second call while loaded does nothing.
void load();
// Releases them in the same order, then the module's texts.
void unload();
bool loaded();
Controllers& controllers();

} // namespace module
