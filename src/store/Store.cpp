#include "Store.h"

#include <algorithm>
#include <charconv>
#include <chrono>

namespace store {

namespace {

// Takes a decimal number of 1 to maxDigits digits from the front of s.
bool takeNumber(std::string_view& s, int& out, std::size_t maxDigits) {
    const auto digits =
        std::find_if(s.begin(), s.end(), [](char c) { return c < '0' || c > '9'; }) - s.begin();
    if (digits == 0 || static_cast<std::size_t>(digits) > maxDigits) return false;
    std::from_chars(s.data(), s.data() + digits, out);
    s.remove_prefix(digits);
    return true;
}

bool takeChar(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}

// The index keeps the non-empty elements of up to 255 characters; a value it cannot hold is looked
// up in the lists, where the containment rule decides as before.
bool indexedElement(std::string_view value) {
    const auto characters = std::count_if(
        value.begin(), value.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    return !value.empty() && characters <= 255 && value.find(',') == std::string_view::npos;
}

void appendDoubling(std::string& out, std::string_view text, char doubled) {
    for (char c : text) {
        out.push_back(c);
        if (c == doubled) out.push_back(c);
    }
}

} // namespace

bool isFinalState(std::string_view s) {
    return std::find(state::final.begin(), state::final.end(), s) != state::final.end();
}

std::string makeIdList(const std::vector<std::string>& elements) {
    if (elements.empty()) return {};
    std::string list = ",";
    for (const auto& e : elements)
        list += e + ",";
    return list;
}

std::vector<std::string> splitIdList(std::string_view list) {
    std::vector<std::string> out;
    while (!list.empty()) {
        const auto comma = list.find(',');
        const auto piece = list.substr(0, comma);
        if (!piece.empty()) out.emplace_back(piece);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return out;
}

bool idListContains(std::string_view list, std::string_view element) {
    if (element.empty()) return false;
    const std::string enclosed = "," + std::string(element) + ",";
    return list.find(enclosed) != std::string_view::npos;
}

std::string dateText(int year, int month, int day) {
    return std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
}

std::string letterTimeText(const DateTime& t) {
    return dateText(t.year, t.month, t.day) + " " + std::to_string(t.hour) + ":" + std::to_string(t.minute) +
           ":" + std::to_string(t.second);
}

std::optional<long long> integerOf(std::string_view text) {
    long long value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc()) return std::nullopt;
    return value;
}

std::optional<DateTime> parseDateTime(std::string_view s) {
    DateTime t;
    if (!takeNumber(s, t.year, 4) || !takeChar(s, '-') || !takeNumber(s, t.month, 2) || !takeChar(s, '-') ||
        !takeNumber(s, t.day, 2))
        return std::nullopt;
    if (!s.empty() && (!takeChar(s, ' ') || !takeNumber(s, t.hour, 2) || !takeChar(s, ':') ||
                       !takeNumber(s, t.minute, 2) || !takeChar(s, ':') || !takeNumber(s, t.second, 2)))
        return std::nullopt;
    if (!s.empty()) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(t.year), std::chrono::month(t.month),
                                           std::chrono::day(t.day)};
    if (!date.ok() || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
    return t;
}

std::string loggedStatement(std::string_view tables, std::string_view sql) {
    std::string out(tables);
    out += '|';
    out += sql;
    return out;
}

std::string escapeSqlText(std::string_view text) {
    std::string quotesDoubled;
    appendDoubling(quotesDoubled, text, '\'');
    std::string out;
    appendDoubling(out, quotesDoubled, '\\');
    return out;
}

std::optional<std::string> addressedTo(Connection c, std::string_view employee, std::string_view department,
                                       AddressLookup lookup) {
    if (lookup == AddressLookup::index && indexedElement(employee) && indexedElement(department))
        return bind(c,
                    "id IN (SELECT task_id FROM zg_rwnr_recipients WHERE (kind = 'd' AND code = ?) OR "
                    "(kind = 'p' AND code = ?))",
                    {Text{department}, Text{employee}});
    return bind(c, "(接收部门编号 LIKE ? OR 接收人编号 LIKE ?)",
                {ListHolds{department}, ListHolds{employee}});
}

std::optional<std::string> tasksAddressedTo(Connection c, std::string_view employee,
                                            std::string_view department, AddressLookup lookup,
                                            std::string_view matching) {
    const std::string tested = matching.empty() ? "" : " AND " + std::string(matching);
    if (lookup != AddressLookup::index || !indexedElement(employee) || !indexedElement(department)) {
        const auto condition = addressedTo(c, employee, department, lookup);
        if (!condition) return std::nullopt;
        return "SELECT * FROM zg_rwnr WHERE " + *condition + tested;
    }
    // The user's index rows and his department's, tested on the texts they carry, where his rows lie
    // together. Bound before the condition joins them, so that no bound value is taken for a
    // placeholder.
    const auto owners =
        bind(c, "(kind = 'p' AND code = ?) OR (kind = 'd' AND code = ?)", {Text{employee}, Text{department}});
    if (!owners) return std::nullopt;
    return "SELECT * FROM zg_rwnr WHERE id IN (SELECT task_id FROM zg_rwnr_recipients WHERE (" + *owners +
           ")" + tested + ")";
}

} // namespace store
