#include "bench/load/Summary.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <ostream>
#include <set>
#include <sstream>

namespace load {

namespace {

// Messages that correctly tell the user another user's change came first.
const std::set<std::string> conflictCodes{"001_007_00006", "001_007_00010", "001_007_00017",
                                          "001_1000_00021"};

// The module's own box after a write that another user's lock held off twice.
bool saysLockedByOther(const Message& m) {
    return m.kind == "warning" && m.text.starts_with("另一位用户正在修改同一任务");
}

bool isConflict(const Message& m) {
    return (m.kind == "warning" && conflictCodes.contains(m.code)) || saysGone(m) || saysLockedByOther(m);
}

bool isError(const Message& m) {
    return (m.kind == "error" || m.kind == "warning") && !isConflict(m);
}

double percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100 * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

std::string fixed(double value, int digits) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(digits) << value;
    return s.str();
}

} // namespace

bool summarize(std::ostream& out, const RunFigures& run) {
    std::map<std::string, std::vector<double>> times;
    // code: count, a text
    std::map<std::string, std::pair<long long, std::string>> errors, conflicts, others;
    std::vector<std::string> failedOperations;
    long long operations = 0;
    std::vector<double> perSession;
    for (const auto& records : run.sessions) {
        for (const Record& r : records) {
            times[r.operation].push_back(r.ms);
            if (!r.failure.empty()) failedOperations.push_back(r.operation + ": " + r.failure);
            for (const Message& m : r.messages) {
                auto* tally = isConflict(m) ? &conflicts : isError(m) ? &errors : &others;
                auto& [count, text] = (*tally)[m.code];
                ++count;
                if (text.empty()) text = r.operation + ": " + m.text;
            }
        }
        operations += static_cast<long long>(records.size());
        perSession.push_back(static_cast<double>(records.size()) / run.seconds);
    }
    long long errorCount = 0, conflictCount = 0, violationCount = 0;
    for (const auto& [code, e] : errors)
        errorCount += e.first;
    for (const auto& [code, c] : conflicts)
        conflictCount += c.first;
    for (const Violation& v : run.violations)
        violationCount += v.count;
    const double mean =
        perSession.empty() ? 0 : operations / run.seconds / static_cast<double>(perSession.size());
    const auto [least, most] = std::minmax_element(perSession.begin(), perSession.end());

    out << run.heading << "\n\n| | |\n|---|---|\n";
    out << "| operations | " << operations << " in " << fixed(run.seconds, 0)
        << " s: " << fixed(operations / run.seconds, 1) << " ops/s |\n";
    if (!perSession.empty())
        out << "| per session | " << fixed(mean, 2) << " ops/s (least " << fixed(*least, 2) << ", most "
            << fixed(*most, 2) << ") |\n";
    const CpuFigures& cpu = run.cpu;
    if (operations > 0 && cpu.wallSeconds > 0) {
        const auto perOperation = [&](double seconds) { return fixed(seconds * 1000 / operations, 2); };
        const auto cores = [&](double seconds) { return fixed(seconds / cpu.wallSeconds, 1); };
        out << "| processor time per operation | sessions " << perOperation(cpu.sessions) << " ms"
            << (cpu.server ? ", server " + perOperation(*cpu.server) + " ms" : "") << " |\n";
        out << "| processors busy | " << cores(cpu.machineBusy) << " of " << cpu.processors << " (sessions "
            << cores(cpu.sessions) << (cpu.server ? ", server " + cores(*cpu.server) : "")
            << "); load average " << cpu.loadBefore << " before, " << cpu.loadAfter << " after |\n";
    }
    out << "| deadlocks (server) | " << run.deadlocks << " |\n";
    out << "| lock waits (server) | " << run.lockWaits << ", " << run.lockWaitMs << " ms in all |\n";
    out << "| user-visible errors | " << errorCount << " |\n";
    out << "| conflict messages | " << conflictCount << " |\n";
    out << "| failed operations or sessions | " << failedOperations.size() + run.sessionFailures.size()
        << " |\n";
    out << "| invariant violations | " << violationCount << " |\n\n";

    out << "| operation | count | p50 ms | p95 ms | p99 ms | max ms |\n|---|---:|---:|---:|---:|---:|\n";
    for (auto& [operation, ms] : times) {
        std::sort(ms.begin(), ms.end());
        out << "| " << operation << " | " << ms.size() << " | " << fixed(percentile(ms, 50), 1) << " | "
            << fixed(percentile(ms, 95), 1) << " | " << fixed(percentile(ms, 99), 1) << " | "
            << fixed(ms.back(), 1) << " |\n";
    }
    for (const auto& [title, tally] :
         {std::pair{"user-visible errors", &errors}, std::pair{"conflict messages", &conflicts},
          std::pair{"other messages", &others}}) {
        if (tally->empty()) continue;
        out << "\n| " << title << ": code | count | first seen |\n|---|---:|---|\n";
        for (const auto& [code, entry] : *tally) {
            std::string text = entry.second;
            std::replace(text.begin(), text.end(), '\n', ' ');
            out << "| " << code << " | " << entry.first << " | " << text << " |\n";
        }
    }
    constexpr std::size_t failuresShown = 10;
    if (!failedOperations.empty() || !run.sessionFailures.empty()) {
        out << "\nFailed sessions and operations (the first " << failuresShown << "):\n";
        std::vector<std::string> all = run.sessionFailures;
        all.insert(all.end(), failedOperations.begin(), failedOperations.end());
        for (std::size_t i = 0; i < all.size() && i < failuresShown; ++i)
            out << "- " << all[i] << "\n";
    }
    for (const Violation& v : run.violations) {
        out << "\nViolated: " << v.check << " (" << v.count << " rows)\n";
        for (const auto& row : v.rows)
            out << "    " << row << "\n";
    }
    return errorCount == 0 && failedOperations.empty() && run.sessionFailures.empty() && violationCount == 0;
}

} // namespace load
