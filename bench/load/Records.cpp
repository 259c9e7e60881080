#include "bench/load/Records.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>

namespace load {

namespace {

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::string unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    }
    return out;
}

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        out.push_back(
            unescaped(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start)));
        if (tab == std::string::npos) return out;
        start = tab + 1;
    }
}

} // namespace

bool saysGone(const Message& m) {
    const auto says = [&](const char* part) { return m.text.find(part) != std::string::npos; };
    // 00020: the task of a new letter, or a stored letter, is no longer there to be read.
    return m.code == "001_007_00001" ||
           (m.code == "001_007_00020" && (says("读数据库字段失败！") || says("读数据库字段值失败！"))) ||
           ((m.code == "001_007_00023" || m.code == "001_007_00025") && says("已被删除"));
}

bool toldGone(const Record& r) {
    return std::any_of(r.messages.begin(), r.messages.end(), saysGone);
}

void write(std::ostream& out, const Record& r) {
    out << escaped(r.operation) << '\t' << r.startMs << '\t' << r.ms << '\t' << escaped(r.failure) << '\t'
        << r.claim.kind << '\t' << escaped(r.claim.employee) << '\t' << r.claim.task << '\t'
        << r.claim.assignment << '\t' << escaped(r.claim.title) << '\t' << r.claim.letter;
    for (const Message& m : r.messages)
        out << '\t' << escaped(m.code) << '\t' << m.kind << '\t' << escaped(m.text);
    out << '\n';
}

Record parseRecord(const std::string& line) {
    const auto f = fields(line);
    constexpr std::size_t fixedFields = 10;
    if (f.size() < fixedFields || (f.size() - fixedFields) % 3 != 0)
        throw std::runtime_error("not a session record: " + line);
    Record r{f[0], std::stod(f[1]), std::stod(f[2]), f[3], {f[4], f[5], f[6], f[7], f[8], f[9]}, {}};
    for (std::size_t i = fixedFields; i < f.size(); i += 3)
        r.messages.push_back({f[i], f[i + 1], f[i + 2]});
    return r;
}

} // namespace load
