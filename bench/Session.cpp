#include "bench/Session.h"

#include "base/Module.h"
#include "base/State.h"
#include "module/Entry.h"
#include "store/Text.h"
#include "suite/Suite.h"

#include <chrono>
#include <mysql.h>

namespace bench {

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

Session::Session(const std::string& defaultsFile, const std::string& database, int repeat)
    : host_(defaultsFile, database), admin_(defaultsFile, database), log_(host_, admin_), repeat_(repeat) {
    forms::installBackend(headless::makeHeadlessBackend());
    forms::backend().setObserver(&observer_);
    suite::resetServices();
    // Every call of the services that carry the module's statements and queries is counted.
    suite::Services& s = suite::services();
    s.执行语句 = [f = s.执行语句, this](HostInt c, const std::string& sql) {
        ++serviceCalls_;
        return f(c, sql);
    };
    s.单项查询 = [f = s.单项查询, this](HostInt c, const std::string& sql, const std::string& field) {
        ++serviceCalls_;
        return f(c, sql, field);
    };
    s.多项查询 = [f = s.多项查询, this](HostInt c, const std::string& sql) {
        ++serviceCalls_;
        return f(c, sql);
    };
    s.刷新超表 = [f = s.刷新超表, this](HostInt c, HostInt list, const std::string& scheme,
                                        const std::string& sql, int show, int page,
                                        const std::string& employee) {
        ++serviceCalls_;
        return f(c, list, scheme, sql, show, page, employee);
    };
    s.取记录总数 = [f = s.取记录总数, this](HostInt c, const std::string& sql, const std::string& scheme) {
        ++serviceCalls_;
        return f(c, sql, scheme);
    };
    module::state() = module::State();
    module::load();
}

Session::~Session() {
    module::unload();
    suite::resetServices();
    forms::backend().setObserver(nullptr);
    forms::removeBackend();
}

Measurement& Session::add(std::string operation) {
    measurements_.push_back({});
    measurements_.back().operation = std::move(operation);
    return measurements_.back();
}

void Session::start(Measurement& m) {
    if (!m.recorded) {
        serviceCalls_ = 0;
        log_.begin();
    }
    startedAt_ = nowMs();
}

void Session::stop(Measurement& m) {
    const double elapsed = nowMs() - startedAt_;
    if (m.recorded) {
        m.moduleMs.push_back(elapsed);
        return;
    }
    auto record = log_.end();
    if (record.serverCount != static_cast<long long>(record.statements.size()))
        errors_.push_back(m.operation + ": the server counted " + std::to_string(record.serverCount) +
                          " queries, mysql_real_query passed " + std::to_string(record.statements.size()));
    m.statements = std::move(record.statements);
    m.serviceCalls = serviceCalls_;
    if (m.floor.empty()) m.floor = m.statements;
    m.recorded = true;
}

bool statementStartsWith(std::string_view sql, std::string_view start) {
    constexpr std::string_view settings = "SET STATEMENT ", settingsEnd = " FOR ";
    if (sql.starts_with(settings)) {
        const auto end = sql.find(settingsEnd);
        if (end != std::string_view::npos) sql.remove_prefix(end + settingsEnd.size());
    }
    return sql.starts_with(start);
}

void Session::runFloor(Measurement& m) {
    MYSQL* c = host_.get();
    const double started = nowMs();
    for (const auto& sql : m.floor) {
        if (mysql_real_query(c, sql.data(), sql.size()) != 0) {
            errors_.push_back("floor of " + m.operation + ": " + mysql_error(c));
            continue;
        }
        // A client reads the rows it asked for, as the module does.
        if (MYSQL_RES* r = mysql_store_result(c)) {
            while (mysql_fetch_row(r)) {
            }
            mysql_free_result(r);
        }
    }
    m.floorMs.push_back(nowMs() - started);
}

void Session::measure(Measurement& m, const std::function<void()>& run,
                      const std::function<void()>& prepare) {
    for (int i = 0; i <= repeat_; ++i) {
        if (prepare) prepare();
        run();
        if (i == 0) continue;
        if (prepare) prepare();
        runFloor(m);
    }
}

void Session::openTaskCentre(const std::string& employee, headless::ScriptedObserver::Script script) {
    observer_.onWindow("任务中心", std::move(script));
    const std::string gbk = *text::utf8ToGbk(employee);
    module::外部接口_下发任务(host_.handle(), gbk.c_str(), "0701");
}

std::vector<std::string> Session::failures() {
    observer_.finish();
    std::vector<std::string> all = observer_.takeFailures();
    for (auto& f : headless::installedBackend().takeFailures())
        all.push_back(std::move(f));
    for (auto& f : errors_)
        all.push_back(std::move(f));
    errors_.clear();
    return all;
}

} // namespace bench
