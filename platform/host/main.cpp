// The host program: connects to the database, loads the module library by file name and calls one
// of its exports, as the suite's main program does.
#include "Connection.h"
#include "HostOptions.h"
#include "ModuleLibrary.h"
#include "ScenarioDatabase.h"
#include "ScenarioRunner.h"
#include "Screenshot.h"
#include "SystemText.h"

#include "headless/Headless.h"
#ifdef _WIN32
#include "win32/Actions.h"
#include "win32/Win32Backend.h"
#else
#include "qt/QtBackend.h"
#endif

#include "store/WorkingDays.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>

namespace {

using host::HostOptions;

// The backend of the process for the lifetime of the object.
class InstalledBackend {
  public:
    InstalledBackend(const HostOptions& o, [[maybe_unused]] int& argc, [[maybe_unused]] char** argv) {
        if (o.backend == "headless")
            forms::installBackend(headless::makeHeadlessBackend());
        else
#ifdef _WIN32
            forms::installBackend(makeWin32Backend());
#else
            forms::installBackend(makeQtBackend(argc, argv));
#endif
    }
    ~InstalledBackend() {
        forms::removeBackend();
    }
    InstalledBackend(const InstalledBackend&) = delete;
    InstalledBackend& operator=(const InstalledBackend&) = delete;
};

// The observer of the backend while the module runs.
class Observing {
  public:
    explicit Observing(forms::Observer* o) { forms::backend().setObserver(o); }
    ~Observing() { forms::backend().setObserver(nullptr); }
    Observing(const Observing&) = delete;
    Observing& operator=(const Observing&) = delete;
};

void openTaskCentre(host::ModuleLibrary& module, HostInt conn, const HostOptions& o) {
    if (o.flag)
        module.调用dll(conn, o.employee, o.menu, *o.flag, o.extraTexts);
    else if (o.select)
        module.显示并选中(conn, o.employee, o.menu, HostInt(*o.select));
    else
        module.下发任务(conn, o.employee, o.menu);
}

// Failures the headless backend saw on its own (a wait cursor released too often...).
bool backendFailures() {
    if (forms::backend().name() != "headless") return false;
    const auto failures = headless::installedBackend().takeFailures();
    for (const std::string& f : failures)
        std::cerr << "taskhost: " << f << "\n";
    return !failures.empty();
}

int runScenario(host::ModuleLibrary& module, host::Connection& conn, const HostOptions& o,
                const scenario::Script& script) {
    host::ScenarioDatabase database(o.defaultsFile, o.database);
#ifdef _WIN32
    ui::UserActions& actions = o.backend == "headless" ? headless::userActions() : win32forms::userActions();
#else
    ui::UserActions& actions = headless::userActions();
#endif
    if (script.today) {
        actions.setToday(*script.today);
        host::fixServerTime(conn.get(), *script.today);
        host::fixServerTime(database.connection(), *script.today); // the same moment for the other user
    }
    scenario::ScenarioRunner runner(script, actions, &database);
    if (!o.pictures.empty()) runner.savePicturesIn(o.pictures);
    {
        Observing observing(&runner);
        openTaskCentre(module, reinterpret_cast<HostInt>(conn.get()), o);
    }
    runner.finish();
    const bool backendFailed = backendFailures();
    if (const auto& f = runner.failure()) {
        std::cerr << o.script << ":" << f->line << ": " << f->reason << "\n";
        return 1;
    }
    if (backendFailed) return 1;
    std::cout << "scenario " << o.script << " passed\n";
    return 0;
}

int takeScreenshot(host::ModuleLibrary& module, HostInt conn, const HostOptions& o) {
    host::Screenshot screenshot(o.screenshot);
    {
        Observing observing(&screenshot);
        openTaskCentre(module, conn, o);
    }
    if (!screenshot.saved()) {
        std::cerr << "taskhost: no picture saved: the module showed no window\n";
        return 1;
    }
    return 0;
}

// A key no other run shares, under which the module keeps the run's report for us.
std::string runKey() {
    std::random_device random;
    std::ostringstream key;
    key << std::hex << std::time(nullptr);
    for (int i = 0; i < 4; ++i)
        key << '-' << random(); // at most 8 hex digits each
    return key.str();
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The daily job or an import: the module's report is printed, and a failed run exits 1.
int runWithoutWindow(host::ModuleLibrary& module, host::Connection& conn, const HostOptions& o) {
    if (o.today) {
        const auto day = store::parseDay(*o.today);
        if (!day)
            throw std::invalid_argument("--today needs a date such as 2027-1-4, not '" + *o.today + "'");
        const std::chrono::year_month_day date{*day};
        host::fixServerTime(conn.get(),
                            {int(date.year()), int(unsigned(date.month())), int(unsigned(date.day()))});
    }
    const std::string key = runKey();
    std::vector<std::string> texts{key};
    const std::string& file = o.calendarImport.empty() ? o.headsImport : o.calendarImport;
    if (!o.remind) texts.push_back(fileText(file));
    module.调用dll(reinterpret_cast<HostInt>(conn.get()), o.employee, o.menu,
                   o.remind                   ? "外部接口_任务提醒"
                   : o.calendarImport.empty() ? "外部接口_导入负责人"
                                              : "外部接口_导入日历",
                   texts);
    const auto report = host::runReport(conn.get(), key);
    if (!report) {
        std::cerr << "taskhost: the module kept no report of the run: it did not run or did not finish\n";
        return 1;
    }
    std::cout << report->text;
    return report->succeeded ? 0 : 1;
}

int run(const HostOptions& o, int& argc, char** argv) {
    if (o.versionInfo || o.interfaceInfo) {
        host::ModuleLibrary module(host::narrowFileName(o.module));
        if (o.versionInfo) std::cout << module.取版本信息();
        if (o.interfaceInfo) std::cout << module.取接口信息();
        return 0;
    }
    scenario::Script script;
    if (!o.script.empty()) {
        try {
            script = scenario::parseFile(o.script);
        } catch (const scenario::ParseError& e) {
            std::cerr << o.script << ":" << e.line() << ": " << e.reason() << "\n";
            return 1;
        }
    }
    // The picture is taken without a display.
#ifndef _WIN32
    if (!o.screenshot.empty()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
#endif
    host::Connection conn(o.defaultsFile, o.database);
    InstalledBackend backend(o, argc, argv);
    host::ModuleLibrary module(host::narrowFileName(o.module)); // unloaded before the backend goes
    const HostInt handle = reinterpret_cast<HostInt>(conn.get());
    if (!o.script.empty()) return runScenario(module, conn, o, script);
    if (!o.screenshot.empty()) return takeScreenshot(module, handle, o);
    if (o.remind || !o.calendarImport.empty() || !o.headsImport.empty())
        return runWithoutWindow(module, conn, o);
    openTaskCentre(module, handle, o);
    return backendFailures() ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    host::binaryStandardStreams();
    HostOptions options;
    try {
        options = host::parseOptions(host::commandLine(argc, argv));
    } catch (const std::exception& e) {
        std::cerr << "taskhost: " << e.what() << " (taskhost --help lists the options)\n";
        return 2;
    }
    if (options.help) {
        std::cout << host::usage;
        return 0;
    }
    try {
        return run(options, argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "taskhost: " << e.what() << "\n";
        return 2;
    }
}
