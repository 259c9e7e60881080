// The module-level values: one set per loaded module, kept between entry calls until an entry point
// or a window overwrites them.
#pragma once

#include "suite/Actor.h"
#include "suite/HostTypes.h"

#include <string>

namespace module {

inline constexpr const char* 模块版本 = "2.0.00.07.0122";

// 列表类型: what the task centre's list shows.
enum class ListKind { none = 0, tasks = 1, letters = 2 };
// 信件窗口模式: the letter folder chosen last in the tree, or a new letter written from the review
// window.
enum class LetterMode { none = 0, sent = 1, drafts = 2, received = 3, newLetter = 4 };
// 编辑模式: what the task editor is opened for.
enum class EditMode { none = 0, newTask = 1, modify = 2 };

struct State {
    // Written by the window-opening entry points.
    HostInt 数据库句柄 = 0;
    std::string 当前职工编号;
    std::string 当前菜单编号;
    HostInt 待选中编号 = 0;

    // Task centre.
    float 分隔条比例 = 0;
    std::string 当前权限;
    std::string 当前部门编号;
    ListKind 列表类型 = ListKind::none;
    int 任务分组 = 0;
    LetterMode 信件窗口模式 = LetterMode::none;
    std::string 任务列表方案编号;

    // Hand-over values: task centre to task review and letter window.
    HostInt 当前任务编号 = 0;
    std::string 当前任务状态;
    std::string 当前任务发送人; // the reviewed task's issuer, set when the task is shown
    HostInt 当前信件编号 = 0;
    // Task review or letter window to letter sending.
    std::string 当前信件类型;
    std::string 当前信件接收人;
    std::string 当前信件任务编号;
    std::string 当前信件分配编号;
    // Issued-task management to task editor.
    EditMode 编辑模式 = EditMode::none;
    HostInt 待修改任务编号 = 0;
};

// The values of the loaded module (see module/Module.h for their owner).
State& state();

// The signed-in user as the operations take him: connection, employee and menu.
suite::Actor actor();

// The breadcrumb every routine starts with: its error-report code, the employee and the version.
void breadcrumb(const char* code);
// A message of the suite by code on the host's connection; the answer.
int message(const std::string& code, const std::string& extra = {});
// A question of the suite by code: true when the user confirmed it (the service answers 5).
bool confirmed(const std::string& code, const std::string& extra = {});

} // namespace module
