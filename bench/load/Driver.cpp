#include "bench/load/Driver.h"

#include "bench/Company.h"
#include "bench/load/Checks.h"
#include "bench/load/CpuUse.h"
#include "bench/load/Summary.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <spawn.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace load {

namespace {

std::string employeeNumber(long long n) {
    std::string s = std::to_string(n);
    return std::string(s.size() < 6 ? 6 - s.size() : 0, '0') + s;
}

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& i : items)
        out += (out.empty() ? "" : ",") + i;
    return out;
}

std::map<std::string, long long> lockStatus(bench::Database& admin) {
    std::map<std::string, long long> status;
    for (const auto& row : admin.rows("SHOW GLOBAL STATUS WHERE Variable_name IN ('Innodb_deadlocks', "
                                      "'Innodb_row_lock_waits', 'Innodb_row_lock_time')"))
        status[row[0]] = std::stoll(row[1]);
    return status;
}

std::string heading(const RunOptions& o, const bench::Company& company, int issuers) {
    const std::time_t now = std::time(nullptr);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
    return std::string("task_load ") + date + ", " + std::to_string(std::thread::hardware_concurrency()) +
           " cores, company scale " + std::to_string(company.scale).substr(0, 4) + ": " +
           std::to_string(o.sessions) + " sessions (" + std::to_string(o.sessions - issuers) +
           " recipients, " + std::to_string(issuers) + " issuers), " +
           std::to_string(static_cast<int>(o.seconds)) + " s, pause " + std::to_string(o.pauseMin) + "–" +
           std::to_string(o.pauseMax) + " ms";
}

struct Child {
    pid_t pid = 0;
    std::string employee, out;
};

double seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

double nowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

int runLoad(const RunOptions& o, const std::string& program) {
    bench::Database admin(o.adminDefaultsFile, o.database);
    const bench::Company company = bench::readCompany(admin);
    // One issuer for every four recipients, among the company's twenty managers.
    const int issuers = o.sessions < 2 ? 0 : std::clamp(o.sessions / 5, 1, 20);
    const long long firstManager = std::stoll(company.issuer);
    std::vector<std::string> recipients;
    for (int i = 0; i < o.sessions - issuers; ++i)
        recipients.push_back(employeeNumber(1 + i));
    // The issuers publish to the departments of the recipients at work and to some of them.
    std::vector<std::string> departments;
    if (!recipients.empty())
        for (const auto& row :
             admin.rows("SELECT DISTINCT s.id FROM personnel_file p JOIN personmanage_sort s ON s.类别编号 = "
                        "p.所属部门 AND s.分类项 = 'bm' WHERE p.员工编号 BETWEEN ? AND ? ORDER BY s.id",
                        {store::Text{recipients.front()}, store::Text{recipients.back()}}))
            departments.push_back(row[0]);

    const auto folder = std::filesystem::temp_directory_path() / ("task-load-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const Baseline baseline = Baseline::read(admin);
    const auto before = lockStatus(admin);
    const long long startAt = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count() +
                              1000 + 40LL * o.sessions;

    std::vector<Child> children;
    for (int i = 0; i < o.sessions; ++i) {
        const bool issuer = i < issuers;
        Child c{0, issuer ? employeeNumber(firstManager + i) : recipients[i - issuers],
                (folder / ("session-" + std::to_string(i) + ".tsv")).string()};
        std::vector<std::string> args{program,
                                      "--session",
                                      std::to_string(i),
                                      "--employee",
                                      c.employee,
                                      "--role",
                                      issuer ? "issuer" : "recipient",
                                      "--defaults-file",
                                      o.defaultsFile,
                                      "--database",
                                      o.database,
                                      "--module",
                                      o.module,
                                      "--start-at",
                                      std::to_string(startAt),
                                      "--seconds",
                                      std::to_string(o.seconds),
                                      "--pause",
                                      std::to_string(o.pauseMin) + "," + std::to_string(o.pauseMax),
                                      "--colleagues",
                                      joined(recipients),
                                      "--departments",
                                      joined(departments),
                                      "--out",
                                      c.out};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&c.pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
            throw std::runtime_error("cannot start session " + std::to_string(i));
        children.push_back(std::move(c));
    }

    // The processor time counts from the moment the sessions start working together.
    std::this_thread::sleep_until(std::chrono::system_clock::time_point(std::chrono::milliseconds(startAt)));
    RunFigures run;
    const auto server = serverProcess(admin);
    const auto serverBefore = server ? processSeconds(*server) : std::nullopt;
    const double machineBefore = machineBusySeconds(), startedAt = nowSeconds();
    run.cpu.processors = machineProcessors();
    run.cpu.loadBefore = loadAverage();
    for (const Child& c : children)
        run.cpu.sessions -= processSeconds(c.pid).value_or(0);

    run.heading = heading(o, company, issuers);
    run.seconds = o.seconds;
    for (const Child& c : children) {
        int status = 0;
        rusage usage{};
        wait4(c.pid, &status, 0, &usage);
        run.cpu.sessions += seconds(usage.ru_utime) + seconds(usage.ru_stime);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            run.sessionFailures.push_back(
                "the session of " + c.employee +
                (WIFSIGNALED(status) ? " died of signal " + std::to_string(WTERMSIG(status))
                                     : " ended with status " + std::to_string(WEXITSTATUS(status))));
        std::vector<Record> records;
        std::ifstream in(c.out);
        for (std::string line; std::getline(in, line);)
            records.push_back(parseRecord(line));
        run.sessions.push_back(std::move(records));
    }
    run.cpu.wallSeconds = nowSeconds() - startedAt;
    run.cpu.machineBusy = machineBusySeconds() - machineBefore;
    run.cpu.loadAfter = loadAverage();
    if (const auto serverAfter = server ? processSeconds(*server) : std::nullopt; serverBefore && serverAfter)
        run.cpu.server = *serverAfter - *serverBefore;
    std::filesystem::remove_all(folder);

    const auto after = lockStatus(admin);
    const auto grown = [&](const char* name) { return after.at(name) - before.at(name); };
    run.deadlocks = grown("Innodb_deadlocks");
    run.lockWaits = grown("Innodb_row_lock_waits");
    run.lockWaitMs = grown("Innodb_row_lock_time");
    std::vector<Claim> claims;
    for (const auto& records : run.sessions)
        for (const Record& r : records)
            if (!r.claim.kind.empty()) claims.push_back(r.claim);
    run.violations = check(admin, baseline, claims);
    return summarize(std::cout, run) ? 0 : 1;
}

} // namespace load
