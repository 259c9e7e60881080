#include "support/ModuleHarness.h"

#include "base/Module.h"
#include "base/State.h"
#include "module/Entry.h"
#include "store/Text.h"
#include "suite/Suite.h"

namespace testing_support {

void ModuleHarness::SetUp() {
    db = std::make_unique<TestDatabase>("gbk", tables);
    db->load("db/suite_demo.sql");
    forms::installBackend(headless::makeHeadlessBackend());
    forms::backend().setObserver(&outsideTransactions);
    suite::resetServices();
    suite::Services& s = suite::services();
    auto report = s.错误报告;
    s.错误报告 = [report, log = breadcrumbs_](const std::string& code, const std::string& who,
                                              const std::string& version) {
        log->push_back(code);
        report(code, who, version);
    };
    auto box = s.信息框;
    s.信息框 = [this, box, log = messages_](HostInt conn, const std::string& code, const std::string& extra) {
        log->push_back(code);
        outsideTransactions.check("message " + code);
        return box(conn, code, extra);
    };
    module::state() = module::State();
    module::load();
}

st_mysql* ModuleHarness::moduleConnection() {
    return reinterpret_cast<st_mysql*>(module::state().数据库句柄);
}

void ModuleHarness::TearDown() {
    observer.finish();
    for (const auto& f : observer.takeFailures())
        ADD_FAILURE() << f;
    for (const auto& f : outsideTransactions.takeFailures())
        ADD_FAILURE() << f;
    for (const auto& f : headless::installedBackend().takeFailures())
        ADD_FAILURE() << f;
    module::unload();
    module::state() = module::State();
    suite::resetServices();
    forms::backend().setObserver(nullptr);
    forms::removeBackend();
    db.reset();
}

void ModuleHarness::signIn(const std::string& employee, const std::string& menu) {
    module::state().数据库句柄 = db->handle();
    module::state().当前职工编号 = employee;
    module::state().当前菜单编号 = menu;
}

HostInt ModuleHarness::openTaskCentre(const std::string& employee,
                                      headless::ScriptedObserver::Script script) {
    observer.onWindow("任务中心", std::move(script));
    const std::string gbkEmployee = *text::utf8ToGbk(employee);
    return module::外部接口_下发任务(db->handle(), gbkEmployee.c_str(), "0701");
}

} // namespace testing_support
