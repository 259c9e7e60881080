#include "base/State.h"

#include "suite/Suite.h"

namespace module {

suite::Actor actor() {
    const State& s = state();
    return {s.数据库句柄, s.当前职工编号, s.当前菜单编号};
}

void breadcrumb(const char* code) {
    suite::services().错误报告(code, state().当前职工编号, 模块版本);
}

int message(const std::string& code, const std::string& extra) {
    return suite::services().信息框(state().数据库句柄, code, extra);
}

} // namespace module
