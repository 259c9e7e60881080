#include "VersionCheck.h"

#include "VersionText.h"
#include "store/Text.h"
#include "suite/HostTypes.h"
#include "suite/SiblingLibrary.h"

#include <algorithm>

namespace standin {

namespace {

std::vector<std::string_view> split(std::string_view s, std::string_view separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = s.find(separator, start)) != std::string_view::npos;
         start = at + separator.size())
        parts.push_back(s.substr(start, at - start));
    parts.push_back(s.substr(start));
    return parts;
}

// The version the sibling's library answers; nothing when it cannot be loaded, an empty text when
// it cannot tell its version.
std::optional<std::string> installedVersion(const std::string& sibling) {
    std::string error;
    void* library = suite::openSibling(sibling, error);
    if (!library) return std::nullopt;
    std::string version;
    using VersionFn = const char*(SUITE_CALL*)();
    const auto symbol = text::utf8ToGbk("系统接口_取版本信息");
    if (auto fn = reinterpret_cast<VersionFn>(suite::findFunction(library, symbol->c_str()))) {
        if (const char* answer = fn())
            version = moduleVersion(text::gbkToUtf8(answer).value_or(std::string())).value_or(std::string());
    }
    suite::closeLibrary(library);
    return version;
}

// Missing groups count as 0, so "2.0" equals "2.0.0".
int compare(const std::vector<long>& a, const std::vector<long>& b) {
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const long x = i < a.size() ? a[i] : 0, y = i < b.size() ? b[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

std::optional<std::string> checkOne(std::string_view line) {
    const auto fields = split(line, ",");
    const auto required = fields.size() == 3 ? versionGroups(fields[1]) : std::nullopt;
    if (!required || fields[2] != "至少") return "无法识别的版本需求：" + std::string(line);
    const std::string name(fields[0]);
    const auto installed = installedVersion(name);
    if (!installed) return name + "：找不到该模块";
    const auto groups = versionGroups(*installed);
    if (!groups) return name + "：无法读取版本信息";
    if (compare(*groups, *required) < 0)
        return name + "：版本 " + *installed + " 低于要求的 " + std::string(fields[1]);
    return std::nullopt;
}

} // namespace

std::optional<std::vector<long>> versionGroups(std::string_view version) {
    std::vector<long> groups;
    for (std::string_view g : split(version, ".")) {
        if (g.empty() || g.size() > 9 ||
            !std::all_of(g.begin(), g.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        groups.push_back(std::stol(std::string(g)));
    }
    return groups;
}

std::vector<std::string> unmetRequirements(std::string_view requirements) {
    std::vector<std::string> unmet;
    for (std::string_view line : split(requirements, "\r\n")) {
        if (line.empty()) continue;
        if (auto problem = checkOne(line)) unmet.push_back(*problem);
    }
    return unmet;
}

} // namespace standin
