#include "bench/load/CpuUse.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace load {

namespace {

double ticks(long long n) {
    return static_cast<double>(n) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

} // namespace

double machineBusySeconds() {
    std::ifstream in("/proc/stat");
    std::string cpu;
    in >> cpu;
    const std::vector<long long> fields{std::istream_iterator<long long>(in), {}};
    long long busy = 0;
    // user nice system idle iowait irq softirq steal ...: all but idle and iowait
    for (std::size_t i = 0; i < fields.size() && i < 8; ++i)
        if (i != 3 && i != 4) busy += fields[i];
    return ticks(busy);
}

int machineProcessors() {
    return static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
}

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string minute;
    in >> minute;
    return minute;
}

std::optional<pid_t> serverProcess(bench::Database& admin) {
    std::ifstream in(admin.scalar("SELECT @@pid_file"));
    pid_t pid = 0;
    if (!(in >> pid) || pid <= 0) return std::nullopt;
    // A pid file of another machine's server may name some other process here.
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    if (!(comm >> name) || (name != "mariadbd" && name != "mysqld")) return std::nullopt;
    return pid;
}

std::optional<double> processSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    // The name in parentheses may hold spaces: the fields after it are counted from its end.
    const auto close = line.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream rest(line.substr(close + 2));
    std::vector<std::string> fields{std::istream_iterator<std::string>(rest), {}};
    // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name
    if (fields.size() < 13) return std::nullopt;
    return ticks(std::stoll(fields[11]) + std::stoll(fields[12]));
}

} // namespace load
