#include "store/TextFile.h"

#include "store/Text.h"

namespace store {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

} // namespace

std::optional<std::string>
eachRecord(std::string_view text, std::string_view header,
           const std::function<std::optional<std::string>(int, std::string_view)>& record) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (!text::isValidUtf8(text)) return std::string("the file is not UTF-8 text");
    for (int number = 1; !text.empty(); ++number) {
        const auto end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.starts_with('#') || (number == 1 && line == header)) continue;
        if (const auto why = record(number, line))
            return "line " + std::to_string(number) + ": " + *why + ": " + std::string(line);
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> fields(std::string_view line, std::size_t count) {
    std::vector<std::string> out;
    while (out.size() + 1 < count) {
        const auto comma = line.find(',');
        if (comma == std::string_view::npos) return std::nullopt;
        out.emplace_back(trimmed(line.substr(0, comma)));
        line.remove_prefix(comma + 1);
    }
    out.emplace_back(trimmed(line));
    return out;
}

} // namespace store
