#include "base/State.h"

#include "base/HostSql.h"
#include "base/LostConnection.h"
#include "store/ConnectionState.h"
#include "suite/Suite.h"
#include "suite/Transaction.h"

namespace module {

suite::Actor actor() {
    const State& s = state();
    return {s.数据库句柄, s.当前职工编号, s.当前菜单编号};
}

void breadcrumb(const char* code) {
    suite::services().错误报告(code, state().当前职工编号, 模块版本);
}

int message(const std::string& code, const std::string& extra) {
    // The suite's box reads its text over the connection: once that is gone, the module's own says why
    // nothing can be done (and a question counts as not confirmed).
    if (connection() && !store::connectionAlive(connection())) {
        tellConnectionLost(code);
        return 0;
    }
    if (suite::takeLockedInThisAction()) {
        tellLockedByOther();
        return 0;
    }
    return suite::services().信息框(state().数据库句柄, code, extra);
}

bool confirmed(const std::string& code, const std::string& extra) {
    return message(code, extra) == 5;
}

} // namespace module
