// What every store gives on top of reading a key's values and writing values at once.
#include "SamePath.h"
#include "printing/components/Registry.h"

namespace registry {

bool samePath(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

namespace {

const Entry* find(const std::vector<Entry>& values, std::string_view path) {
    for (const Entry& e : values)
        if (samePath(e.path, path)) return &e;
    return nullptr;
}

std::string_view keyOf(std::string_view path) {
    const auto slash = path.rfind('\\');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

} // namespace

std::int32_t numberIn(const std::vector<Entry>& values, std::string_view path) {
    const Entry* e = find(values, path);
    const auto* number = e ? std::get_if<std::int32_t>(&e->value) : nullptr;
    return number ? *number : 0;
}

std::string textIn(const std::vector<Entry>& values, std::string_view path) {
    const Entry* e = find(values, path);
    const auto* text = e ? std::get_if<std::string>(&e->value) : nullptr;
    return text ? *text : std::string();
}

std::int32_t readNumber(std::string_view path) {
    return numberIn(readKey(keyOf(path)), path);
}

std::string readText(std::string_view path) {
    return textIn(readKey(keyOf(path)), path);
}

bool writeNumber(std::string_view path, std::int32_t value) {
    return writeAll({{std::string(path), value}});
}

bool writeText(std::string_view path, std::string_view value) {
    return writeAll({{std::string(path), std::string(value)}});
}

} // namespace registry
