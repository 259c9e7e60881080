// The current user's settings in one file: a first line "task-registry 1", then one value a line,
// "N<tab>path<tab>number" or "S<tab>path<tab>text", with "\", tab, CR and LF escaped as \\ \t \r \n.
// Every write replaces the file through a temporary file and a rename, so that it is never half written.
#include "printing/components/Registry.h"

#include "forms/Forms.h"
#include "store/Text.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace registry {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view header = "task-registry 1";

struct Value {
    bool isNumber = false;
    std::string path;
    std::int32_t number = 0;
    std::string text;
};

fs::path storeFile() {
    if (const char* file = std::getenv("TASK_REGISTRY_FILE"); file && *file) return file;
    fs::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".config";
    else
        base = ".";
    return base / "task_dispatch" / "registry";
}

// Key and value names compare as the registry compares them: ASCII letters without case.
bool samePath(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string escape(std::string_view s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::optional<std::string> unescape(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i == s.size()) return std::nullopt;
        switch (s[i]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case 'n':
            out += '\n';
            break;
        default:
            return std::nullopt;
        }
    }
    if (!text::isValidUtf8(out)) return std::nullopt;
    return out;
}

std::optional<Value> parseLine(std::string_view line) {
    const auto tab1 = line.find('\t');
    const auto tab2 = tab1 == line.npos ? line.npos : line.find('\t', tab1 + 1);
    if (tab2 == line.npos || tab1 != 1) return std::nullopt;
    Value v;
    auto path = unescape(line.substr(2, tab2 - 2));
    const std::string_view data = line.substr(tab2 + 1);
    if (!path || path->empty()) return std::nullopt;
    v.path = *path;
    if (line[0] == 'N') {
        v.isNumber = true;
        auto [end, error] = std::from_chars(data.data(), data.data() + data.size(), v.number);
        if (error != std::errc() || end != data.data() + data.size()) return std::nullopt;
    } else if (line[0] == 'S') {
        auto text = unescape(data);
        if (!text) return std::nullopt;
        v.text = *text;
    } else {
        return std::nullopt;
    }
    return v;
}

std::optional<std::vector<Value>> parse(const std::string& content) {
    std::istringstream in(content);
    std::string line;
    if (!std::getline(in, line) || line != header) return std::nullopt;
    std::vector<Value> values;
    while (std::getline(in, line)) {
        auto v = parseLine(line);
        if (!v) return std::nullopt;
        values.push_back(*v);
    }
    return values;
}

// A damaged file is kept aside for inspection; the settings start again from their defaults.
void setAside(const fs::path& file) {
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    fs::path aside = file;
    aside += ".damaged-" + std::to_string(stamp);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (!forms::hasBackend()) return;
    const std::string text = ec ? "打印设置文件“" + file.string() + "”已损坏，将使用默认设置。"
                                : "打印设置文件已损坏，已改名为“" + aside.string() + "”，将使用默认设置。";
    forms::showMessageBox({text, "提示", forms::Icon::Warning, forms::Buttons::Ok});
}

std::vector<Value> load() {
    const fs::path file = storeFile();
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::ostringstream content;
    content << in.rdbuf();
    in.close();
    auto values = parse(content.str());
    if (values) return *values;
    setAside(file);
    return {};
}

bool save(const std::vector<Value>& values) {
    const fs::path file = storeFile();
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    fs::path temporary = file;
    temporary += ".tmp-" + std::to_string(::getpid());
    std::string content(header);
    content += '\n';
    for (const Value& v : values)
        content += (v.isNumber ? "N\t" : "S\t") + escape(v.path) + '\t' +
                   (v.isNumber ? std::to_string(v.number) : escape(v.text)) + '\n';
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) return false;
    bool ok = std::fwrite(content.data(), 1, content.size(), out) == content.size();
    ok = std::fflush(out) == 0 && ok;
    ok = ::fsync(::fileno(out)) == 0 && ok;
    ok = std::fclose(out) == 0 && ok;
    if (ok) {
        fs::rename(temporary, file, ec);
        ok = !ec;
    }
    if (!ok) fs::remove(temporary, ec);
    return ok;
}

const Value* find(const std::vector<Value>& values, std::string_view path) {
    for (const Value& v : values)
        if (samePath(v.path, path)) return &v;
    return nullptr;
}

bool write(std::string_view path, const Value& value) {
    auto values = load();
    std::erase_if(values, [&](const Value& v) { return samePath(v.path, path); });
    values.push_back(value);
    return save(values);
}

} // namespace

std::int32_t readNumber(std::string_view path) {
    const auto values = load();
    const Value* v = find(values, path);
    return v && v->isNumber ? v->number : 0;
}

std::string readText(std::string_view path) {
    const auto values = load();
    const Value* v = find(values, path);
    return v && !v->isNumber ? v->text : std::string();
}

bool writeNumber(std::string_view path, std::int32_t value) {
    return write(path, Value{true, std::string(path), value, {}});
}

bool writeText(std::string_view path, std::string_view value) {
    if (!text::isValidUtf8(value)) return false;
    return write(path, Value{false, std::string(path), 0, std::string(value)});
}

} // namespace registry
